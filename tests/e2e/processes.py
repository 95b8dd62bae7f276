"""The ground floor of the end-to-end suite: where the sources are, how long its waits
may take, waiting for a condition, and the processes and work folders it starts, each
ended or removed again on success, failure, timeout, Ctrl-C or a kill of the test
runner.

Every process is put in a process group of its own; the kernel kills it when the
test runner dies outright (ctest's timeout does that).

Environment:
  SRX_E2E_TIMEOUT_SCALE  multiplies every timeout, for very slow machines (default 1)
"""

import atexit
import contextlib
import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import time

# The repository's root: the program's resources and the scripts are found from it.
SOURCE_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

TIMEOUT_SCALE = float(os.environ.get("SRX_E2E_TIMEOUT_SCALE", "1") or "1")

# Bounds for the suite's waits, in seconds. They are generous because the tests share
# two cores with compilers; every wait polls and returns as soon as its condition holds.
WINDOW_TIMEOUT = 30 * TIMEOUT_SCALE
STATE_TIMEOUT = 15 * TIMEOUT_SCALE
EXIT_TIMEOUT = 20 * TIMEOUT_SCALE
TEST_TIMEOUT = 150 * TIMEOUT_SCALE
COMMAND_TIMEOUT = 20 * TIMEOUT_SCALE
# A negative check ("nothing closed") cannot be polled for; it gets this long to go wrong.
SETTLE_TIME = 0.8 * TIMEOUT_SCALE


class WaitTimeout(AssertionError):
    """A condition did not come true in time; counts as a test failure, not an error."""


class HarnessError(RuntimeError):
    """The test machinery itself could not do its job (X server, tools, program)."""




def wait_until(condition, timeout, what, interval=0.1):
    """Polls condition() until it returns a true value and returns that value.

    On timeout it raises WaitTimeout naming what was awaited and the last value seen,
    so that a failure says what the screen showed instead of just "timed out".
    """
    deadline = time.monotonic() + timeout
    last = None
    while True:
        last = condition()
        if last:
            return last
        if time.monotonic() >= deadline:
            raise WaitTimeout("timed out after %.1f s waiting for %s (last seen: %r)" % (timeout, what, last))
        time.sleep(interval)


_libc = None
try:
    _libc = ctypes.CDLL(None, use_errno=True)
except OSError:
    _libc = None

PR_SET_PDEATHSIG = 1


def _child_setup():
    # Runs in the child between fork and exec. If the test runner is killed outright
    # (ctest's timeout does that), the kernel then kills this child too, so no X server
    # or program outlives the run.
    if _libc is not None:
        _libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


_started = []


def start_process(args, env=None, log=None, errors=None):
    """Starts a process in a process group of its own and remembers it for clean-up.

    Its output goes to the file log (or a pipe, with subprocess.PIPE), its standard
    error there too unless errors names a file of its own.
    """
    if errors is None:
        errors = subprocess.STDOUT if log is not None else subprocess.DEVNULL
    proc = subprocess.Popen(
        args,
        env=env,
        stdin=subprocess.DEVNULL,
        stdout=log if log is not None else subprocess.DEVNULL,
        stderr=errors,
        start_new_session=True,
        preexec_fn=_child_setup,
    )
    _started.append(proc)
    return proc


def _leader_ended(proc):
    """Whether a group's leader has ended, found without reaping it: until it is
    reaped its id cannot pass to another process, so its group is still ours to signal."""
    if proc.returncode is not None:
        return True
    try:
        return os.waitid(os.P_PID, proc.pid, os.WEXITED | os.WNOHANG | os.WNOWAIT) is not None
    except ChildProcessError:
        return True


def process_state(pid):
    """The state letter of a process (R, S, Z for one that ended but was not reaped
    yet...) and its process group, or None once it is gone."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            stat = f.read()
    except OSError:
        return None
    # After the command's name in parentheses: state, parent, process group.
    state, _parent, group = stat[stat.rindex(")") + 2:].split()[:3]
    return state, int(group)


def _group_running(pgid):
    """Whether any process of the group still runs; a zombie has ended."""
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            found = process_state(int(entry))
            if found is not None and found[1] == pgid and found[0] != "Z":
                return True
    return False


def stop_process(proc, grace=3.0):
    """Ends a process and its process group, politely first, and waits until every
    process of the group has ended; returns the process's exit status.

    The leader may end long before the rest of its group: dbus-run-session goes at
    once, while the window manager it started is still shutting down. A window manager
    whose X server goes away under it may crash, and one that restarts itself after a
    crash would come up on the next server that takes the same display number.

    The group is signalled only while its leader has not been reaped, so that the
    group id cannot have passed to an unrelated process.
    """
    if proc is None:
        return None
    for sig, wait in ((signal.SIGTERM, grace), (signal.SIGKILL, 5.0)):
        if proc.returncode is not None or not _group_running(proc.pid):
            break
        with contextlib.suppress(ProcessLookupError):
            os.killpg(proc.pid, sig)
        deadline = time.monotonic() + wait
        while _group_running(proc.pid) and time.monotonic() < deadline:
            time.sleep(0.02)
    if _leader_ended(proc):
        proc.wait()
    if proc in _started:
        _started.remove(proc)
    return proc.returncode


_work_dirs = []


def make_work_dir():
    """A private folder for logs and the program's runtime files, removed at exit."""
    path = tempfile.mkdtemp(prefix="srx-e2e-")
    os.chmod(path, 0o700)
    _work_dirs.append(path)
    return path


def remove_work_dir(path):
    shutil.rmtree(path, ignore_errors=True)
    if path in _work_dirs:
        _work_dirs.remove(path)


def clean_up_everything():
    # The last line of defence when a run is interrupted before its own clean-up ran.
    for proc in reversed(list(_started)):
        stop_process(proc, grace=1.0)
    for path in list(_work_dirs):
        remove_work_dir(path)


atexit.register(clean_up_everything)


def _exit_on_signal(signum, _frame):
    # SIGTERM and SIGHUP would end Python without running finally blocks or atexit;
    # turning them into SystemExit lets the clean-up run.
    raise SystemExit(128 + signum)


for _sig in (signal.SIGTERM, signal.SIGHUP):
    if signal.getsignal(_sig) in (signal.SIG_DFL, None):
        signal.signal(_sig, _exit_on_signal)
