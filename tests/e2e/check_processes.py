"""How the end-to-end suite ends the processes it started: stopping one ends its whole
process group before it returns, also the members that outlive their leader.

A window manager run through dbus-run-session is such a member: the wrapper ends at
once, the window manager a moment later. Its X server must not go before it does.
"""

import os
import signal
import tempfile
import unittest

from processes import STATE_TIMEOUT, process_state, start_process, stop_process, wait_until

# The member's share of the group: each sleep is short, so that its shell looks at a
# signal soon after it comes. Ignored signals stay ignored in the sleeps too.
SLEEPING = "while :; do sleep 0.05; done"
LEADER_EXITS = "exit 3"
# Each case: what the member does, what the leader does after starting it, and the
# leader's exit status that stopping it must return; a leader that exits by itself is
# left to end before the stop.
CASES = [
    ("the member takes a moment to end on SIGTERM",
     'trap "sleep 0.5; exit 0" TERM; ' + SLEEPING, "exec sleep 60", -signal.SIGTERM),
    ("the member ignores SIGTERM",
     'trap "" TERM; ' + SLEEPING, "exec sleep 60", -signal.SIGTERM),
    ("the leader ended by itself before the stop",
     SLEEPING, LEADER_EXITS, 3),
]


def running(pid):
    """Whether a process runs; one that ended but was not reaped yet does not."""
    state = process_state(pid)
    return state is not None and state[0] != "Z"


def read_pid(path):
    """The process id written to a file, or None while the file is not there."""
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return int(f.read())


class StopProcessTest(unittest.TestCase):

    def test_stopping_a_process_ends_its_whole_group(self):
        for label, member, leader, status in CASES:
            with self.subTest(label), tempfile.TemporaryDirectory() as folder:
                pid_file = os.path.join(folder, "member")
                script = "sh -c '%s' & echo $! > %s.new && mv %s.new %s; %s" % (
                    member, pid_file, pid_file, pid_file, leader)
                proc = start_process(["sh", "-c", script])
                self.addCleanup(stop_process, proc, 0.2)
                member_pid = wait_until(lambda: read_pid(pid_file), STATE_TIMEOUT, "the member's process id")
                self.assertTrue(running(member_pid), "the member did not start")
                if leader == LEADER_EXITS:
                    wait_until(lambda: not running(proc.pid), STATE_TIMEOUT, "the leader to exit")

                self.assertEqual(stop_process(proc, grace=1.0), status, "the leader's exit status")
                self.assertFalse(running(member_pid), "the member still runs after the stop")


if __name__ == "__main__":
    unittest.main()
