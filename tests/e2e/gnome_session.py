"""A GNOME-like Wayland session for the end-to-end tests: mutter as a headless
Wayland compositor with one virtual monitor, and the Xwayland server it starts for X
programs. The X tools drive and read Xwayland as they drive Xvfb, with one difference:
Xwayland draws no root window, so a screenshot is put together from the pictures of
the root's children themselves (frames with their windows, menus), bottom to top, on
a white screen."""

import os
import re
import shutil
import subprocess

from display import SCREEN_SIZE, Display, Rect
from pictures import Picture
from processes import WINDOW_TIMEOUT, HarnessError, start_process, stop_process, wait_until

TOOLS = ("dbus-run-session", "mutter", "Xwayland", "convert", "wmctrl")

# A child of the root as xwininfo lists it: its id, then (after its name, if any) its
# size and place.
_CHILD = re.compile(r"^\s*(0x[0-9a-f]+) .*?\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s", re.M)

# What mutter's child writes: the X display, its authority file and the Wayland socket
# that mutter gives the programs of its session.
_SESSION_VARIABLES = ("DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY")


class MutterWaylandSession(Display):
    """mutter --wayland --headless with its Xwayland, in a D-Bus session of its own."""

    def __init__(self, size=SCREEN_SIZE):
        super().__init__(size=size)
        self.session = {}
        self.mutter = None

    def env(self):
        env = super().env()
        env.update(self.session)
        return env

    def start(self):
        try:
            self._start_mutter()
        except BaseException:
            self.stop()
            raise

    def _start_mutter(self):
        report = os.path.join(self.workdir, "session")
        env = dict(os.environ)
        for var in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM"):
            env.pop(var, None)
        env.update({"XDG_RUNTIME_DIR": self.workdir, "HOME": self.workdir, "GSETTINGS_BACKEND": "memory",
                    "NO_AT_BRIDGE": "1"})
        # The child mutter runs once its displays are up tells where they are, then waits
        # for the end of the session.
        tell = "env > %s.part && mv %s.part %s && exec sleep infinity" % (report, report, report)
        log_path = os.path.join(self.workdir, "mutter.log")
        with open(log_path, "wb") as log:
            self.mutter = start_process(
                ["dbus-run-session", "--", "mutter", "--wayland", "--headless", "--sm-disable",
                 "--virtual-monitor", "%dx%d" % self.size, "--wayland-display", "srx-mutter-%d" % os.getpid(),
                 "--", "sh", "-c", tell], env=env, log=log)

        def told():
            if self.mutter.poll() is not None:
                raise HarnessError("mutter ended at start with status %s (see %s)" % (self.mutter.returncode, log_path))
            return os.path.exists(report)
        wait_until(told, WINDOW_TIMEOUT, "mutter to start its Wayland and X displays")
        with open(report) as f:
            values = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        self.session = {k: values[k] for k in _SESSION_VARIABLES if k in values}
        if set(self.session) != set(_SESSION_VARIABLES):
            raise HarnessError("mutter's session lacks %s" % ", ".join(sorted(set(_SESSION_VARIABLES) - set(self.session))))
        self.name = self.session["DISPLAY"]
        wait_until(lambda: "window id" in self.xprop_root("_NET_SUPPORTING_WM_CHECK"), WINDOW_TIMEOUT,
                   "mutter to manage the X display")

    def stop(self):
        stop_process(self.mutter)
        self.mutter = None
        super().stop()

    def screenshot(self):
        width, height = self.size
        screen = bytearray(b"\xff" * (width * height * 3))
        # The root's children, frames with their windows and menus, bottom to top
        # (xwininfo lists them from the top).
        out = self.run("xwininfo", "-root", "-children").stdout.decode(errors="replace")
        for m in reversed(list(_CHILD.finditer(out))):
            win, (w, h, x, y) = m.group(1), (int(n) for n in m.group(2, 3, 4, 5))
            if w <= 1 or h <= 1 or not self._shows_pixels(win):
                continue
            rect = Rect(x, y, w, h)
            done = self.run("import", "-window", str(win), "-depth", "8", "ppm:-", check=False)
            if done.returncode != 0:
                continue  # not mapped, or gone in the meantime
            picture = Picture.from_ppm(done.stdout)
            x0, x1 = max(0, rect.x), min(width, rect.x + picture.width)
            for y in range(max(0, rect.y), min(height, rect.y + picture.height)):
                if x0 < x1:
                    o = (y * width + x0) * 3
                    screen[o:o + (x1 - x0) * 3] = picture.row(x0 - rect.x, y - rect.y, x1 - x0)
        return Picture(width, height, bytes(screen))

    def _shows_pixels(self, win):
        """Whether a window is on the screen with pictures of its own (an input-only
        window has none, and reading one does not end)."""
        out = self.run("xwininfo", "-id", win, check=False).stdout.decode(errors="replace")
        return "IsViewable" in out and "InputOutput" in out

    def save_screenshot(self, path):
        shot = self.screenshot()
        ppm = b"P6\n%d %d\n255\n" % (shot.width, shot.height) + shot.row(0, 0, shot.width * shot.height)
        subprocess.run(["convert", "ppm:-", path], input=ppm, check=True, timeout=60)


def missing_tools():
    return [t for t in TOOLS if shutil.which(t) is None]


def program_env(session):
    """A program's environment in the session, as GNOME gives it: both displays set,
    no choice of Qt's platform."""
    env = session.env()
    env.pop("QT_QPA_PLATFORM", None)
    env["XDG_SESSION_TYPE"] = "wayland"
    return env
