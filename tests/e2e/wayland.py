"""A private Wayland compositor for the end-to-end tests: weston on its headless
backend, with its debug interface on so that weston-debug can list the windows it
shows (title and process of every top-level surface)."""

import os
import re
import subprocess

from processes import COMMAND_TIMEOUT, WINDOW_TIMEOUT, HarnessError, start_process, stop_process, wait_until

TOOLS = ("weston", "weston-debug")

_TOPLEVEL = re.compile(r"role xdg_toplevel, PID (\d+),.*?top-level window '((?:[^'\\]|\\.)*)'")


class Weston:
    """weston on its headless backend, listening on a socket in runtime_dir, which
    must be a private folder (mode 0700)."""

    def __init__(self, runtime_dir, size=(1280, 1024)):
        self.runtime_dir = runtime_dir
        self.size = size
        self.socket = "srx-wayland-%d" % os.getpid()
        self.proc = None

    def env(self):
        env = dict(os.environ)
        env["XDG_RUNTIME_DIR"] = self.runtime_dir
        env["WAYLAND_DISPLAY"] = self.socket
        env.pop("DISPLAY", None)
        return env

    def start(self):
        log_path = os.path.join(self.runtime_dir, "weston.log")
        # --idle-time=0: the desktop shell would otherwise lock the screen after a while.
        with open(log_path, "wb") as log:
            self.proc = start_process(
                ["weston", "--backend=headless-backend.so", "--socket=" + self.socket, "--debug", "--idle-time=0",
                 "--width=%d" % self.size[0], "--height=%d" % self.size[1]],
                env=self.env(), log=log)

        def listening():
            if self.proc.poll() is not None:
                raise HarnessError("weston ended at start with status %s (see %s)" % (self.proc.returncode, log_path))
            return self.scene_graph() is not None
        try:
            wait_until(listening, WINDOW_TIMEOUT, "weston to take clients")
        except BaseException:
            self.stop()
            raise

    def stop(self):
        stop_process(self.proc)
        self.proc = None

    def scene_graph(self):
        """weston's description of what it shows, or None while it does not answer."""
        try:
            done = subprocess.run(["weston-debug", "scene-graph"], env=self.env(), stdin=subprocess.DEVNULL,
                                  capture_output=True, timeout=COMMAND_TIMEOUT)
        except subprocess.TimeoutExpired:
            return None
        out = done.stdout.decode(errors="replace")
        return out if done.returncode == 0 and "Output" in out else None

    def toplevel_titles(self, pid):
        """Titles of the top-level windows that process pid shows."""
        return [title for owner, title in _TOPLEVEL.findall(self.scene_graph() or "") if int(owner) == pid]
