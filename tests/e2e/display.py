"""The private X display the end-to-end tests run on: an Xvfb server with a window
manager (openbox unless SRX_E2E_WM names another of window_managers.py), and the X
tools that read and drive it from the outside: xdotool moves the real pointer, clicks
and types, xwininfo and xprop report windows, xrdb and xrandr set the desktop's scale
(Xft.dpi) and its monitors, and ImageMagick's import takes screenshots.

Environment:
  SRX_E2E_WM             the window manager: openbox, xfwm4, metacity, icewm, mutter or kwin
"""

import os
import re
import select
import shutil
import subprocess
import time
import unittest
from collections import namedtuple

import window_managers
from pictures import Picture
from processes import (COMMAND_TIMEOUT, SOURCE_ROOT, WINDOW_TIMEOUT, HarnessError, make_work_dir, remove_work_dir,
                       start_process, stop_process, wait_until)

SCREEN_SIZE = (1280, 1024)
TOOLS = ("Xvfb", "xdotool", "xwininfo", "xprop", "xrdb", "xrandr", "import")
# Xvfb is started the same way here and in the scripts.
XVFB_LAUNCHER = os.path.join(SOURCE_ROOT, "scripts", "start-xvfb.sh")


Rect = namedtuple("Rect", "x y w h")


def rect_centre(r):
    return (r.x + r.w // 2, r.y + r.h // 2)


def contains(outer, inner):
    """Whether rectangle inner lies wholly inside rectangle outer."""
    return (outer.x <= inner.x and outer.y <= inner.y and inner.x + inner.w <= outer.x + outer.w
            and inner.y + inner.h <= outer.y + outer.h)


def missing_tools(extra=()):
    return [t for t in TOOLS + tuple(extra) if shutil.which(t) is None]


def skip_without_tools(extra=()):
    """Skips a test class when a tool the tests, the chosen window manager or the class
    itself (extra) need is missing."""
    missing = missing_tools(window_managers.selected().tools + tuple(extra))
    if missing:
        raise unittest.SkipTest("end-to-end tests need %s" % ", ".join(missing))


Monitor = namedtuple("Monitor", "name rect")


def _millimetres(pixels):
    """A monitor's size at 96 pixels to the inch, as the program's layout assumes."""
    return round(pixels * 25.4 / 96)


class Display:
    """A private Xvfb server with a window manager. Given monitors (Monitor tuples), the
    screen is divided into them before the window manager starts, the first taking the
    place of the server's own monitor that spans the whole screen."""

    def __init__(self, size=SCREEN_SIZE, wm=None, monitors=(), resources=""):
        self.size = size
        self.initial_monitors = tuple(monitors)
        # X resources the desktop sets before its window manager starts, such as its
        # scale (Xft.dpi); the window manager, too, may read them only then.
        self.resources = resources
        self.window_manager = wm or window_managers.selected()
        self.name = None
        self.xvfb = None
        self.wm_proc = None
        self.workdir = make_work_dir()

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.name
        # The unit tests run Qt headless; the program under test must use this display.
        env["QT_QPA_PLATFORM"] = "xcb"
        env.pop("WAYLAND_DISPLAY", None)
        env["XDG_RUNTIME_DIR"] = self.workdir
        return env

    def start(self):
        try:
            self._start_xvfb()
            if self.resources:
                self.run("xrdb", "-merge", input=self.resources.encode())
            for i, monitor in enumerate(self.initial_monitors):
                self.add_monitor(monitor, output="screen" if i == 0 else "none")
            self._start_wm()
        except BaseException:
            self.stop()
            raise

    def _start_xvfb(self):
        # Start looking at a number derived from our process id so that parallel runs
        # rarely race for the same display. A lock file marks a number as taken; Xvfb
        # itself refuses a number that another server took in the meantime, and then
        # the next one is tried.
        first = 200 + os.getpid() % 500
        log = open(os.path.join(self.workdir, "xvfb.log"), "wb")
        try:
            for number in range(first, first + 100):
                if os.path.exists("/tmp/.X%d-lock" % number):
                    continue
                # The launcher becomes Xvfb, which prints its display number once it
                # accepts clients.
                proc = start_process([XVFB_LAUNCHER, "%dx%d" % self.size, ":%d" % number],
                                     log=subprocess.PIPE, errors=log)
                ready = b""
                deadline = time.monotonic() + WINDOW_TIMEOUT
                try:
                    while not ready.endswith(b"\n") and time.monotonic() < deadline:
                        readable, _, _ = select.select([proc.stdout], [], [], 0.2)
                        if readable:
                            chunk = os.read(proc.stdout.fileno(), 64)
                            if not chunk:
                                break
                            ready += chunk
                        elif proc.poll() is not None:
                            break
                finally:
                    proc.stdout.close()
                if ready.strip() == str(number).encode():
                    self.xvfb = proc
                    self.name = ":%d" % number
                    return
                stop_process(proc)
        finally:
            log.close()
        raise HarnessError("could not start Xvfb on any free display (see %s)" % os.path.join(self.workdir, "xvfb.log"))

    def _start_wm(self):
        wm = self.window_manager
        log_path = os.path.join(self.workdir, "%s.log" % wm.name)
        env = window_managers.environment(wm, self.env(), os.path.join(self.workdir, "wm"))
        with open(log_path, "wb") as log:
            self.wm_proc = start_process(wm.command, env=env, log=log)

        def managing():
            if self.wm_proc.poll() is not None:
                raise HarnessError("%s ended at start with status %s (see %s)" % (wm.name, self.wm_proc.returncode, log_path))
            return "window id" in self.xprop_root("_NET_SUPPORTING_WM_CHECK")
        # A window manager announces itself on the root window once it manages windows.
        wait_until(managing, WINDOW_TIMEOUT, "%s to manage the display" % wm.name)
        # One with a panel sets the work area once the panel is up; the tests measure
        # maximised windows against it, so it must have come to rest.
        if not wm.sets_work_area:
            return
        readings = []

        def work_area_at_rest():
            readings.append(self.xprop_root("_NET_WORKAREA"))
            return len(readings) >= 3 and "=" in readings[-1] and readings[-1] == readings[-2] == readings[-3]
        wait_until(work_area_at_rest, WINDOW_TIMEOUT, "%s to set the work area" % wm.name, interval=0.2)

    def stop(self):
        stop_process(self.wm_proc)
        stop_process(self.xvfb)
        self.wm_proc = self.xvfb = None
        remove_work_dir(self.workdir)

    # -- running the X tools -------------------------------------------------

    def run(self, *args, check=True, input=None):
        try:
            done = subprocess.run(args, env=self.env(), input=input, capture_output=True,
                                  stdin=subprocess.DEVNULL if input is None else None, timeout=COMMAND_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise HarnessError("%s did not finish within %.0f s" % (" ".join(args), COMMAND_TIMEOUT)) from None
        if check and done.returncode != 0:
            raise HarnessError("%s failed (%d): %s" % (" ".join(args), done.returncode,
                                                       done.stderr.decode(errors="replace").strip()))
        return done

    def xprop_root(self, prop):
        return self.run("xprop", "-root", prop, check=False).stdout.decode(errors="replace")

    def work_area(self):
        if not self.window_manager.sets_work_area:
            return Rect(0, 0, *self.size)
        out = self.xprop_root("_NET_WORKAREA")
        numbers = [int(n) for n in re.findall(r"\d+", out.split("=", 1)[-1])]
        if len(numbers) < 4:
            raise HarnessError("the window manager reports no work area: %r" % out)
        return Rect(*numbers[:4])

    # -- monitors (RandR, through xrandr) ------------------------------------

    def add_monitor(self, monitor, output="none"):
        """Makes a monitor of the screen's part monitor.rect; on output "screen" it takes
        the place of the server's own monitor."""
        r = monitor.rect
        self.run("xrandr", "--setmonitor", monitor.name,
                 "%d/%dx%d/%d+%d+%d" % (r.w, _millimetres(r.w), r.h, _millimetres(r.h), r.x, r.y), output)

    def remove_monitor(self, name):
        self.run("xrandr", "--delmonitor", name)

    def monitors(self):
        """The monitors as RandR lists them, name -> Rect."""
        out = self.run("xrandr", "--listmonitors").stdout.decode(errors="replace")
        found = {}
        for m in re.finditer(r"^\s*\d+: [+*]*(\S+) (\d+)/\d+x(\d+)/\d+\+(-?\d+)\+(-?\d+)", out, re.M):
            found[m.group(1)] = Rect(int(m.group(4)), int(m.group(5)), int(m.group(2)), int(m.group(3)))
        return found

    def screenshot(self):
        data = self.run("import", "-window", "root", "-depth", "8", "ppm:-").stdout
        return Picture.from_ppm(data)

    def save_screenshot(self, path):
        self.run("import", "-window", "root", path)

    # -- pointer and keyboard ------------------------------------------------

    def move(self, x, y):
        self.run("xdotool", "mousemove", str(int(x)), str(int(y)))

    def pointer(self):
        out = self.run("xdotool", "getmouselocation", "--shell").stdout.decode()
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"])

    def glide(self, x, y, steps=8, pause=0.02):
        """Moves the pointer to (x, y) through intermediate points, as a hand would."""
        x0, y0 = self.pointer()
        for i in range(1, steps + 1):
            self.move(x0 + (x - x0) * i / steps, y0 + (y - y0) * i / steps)
            time.sleep(pause)

    def click(self, x, y, button=1):
        self.run("xdotool", "mousemove", str(int(x)), str(int(y)), "click", str(button))

    def key(self, *keys):
        """Presses keys (xdotool names such as Return, BackSpace, alt+s) in the focused window."""
        self.run("xdotool", "key", "--clearmodifiers", "--delay", "40", *keys)

    def type(self, text):
        self.run("xdotool", "type", "--clearmodifiers", "--delay", "60", text)

    # -- windows -------------------------------------------------------------

    def window_info(self, win):
        """Client rectangle on the screen and map state of a window, or None if it is gone.

        xwininfo reports the client's absolute position correctly under a reparenting
        window manager, where xdotool's getwindowgeometry adds the frame twice.
        """
        done = self.run("xwininfo", "-id", str(win), check=False)
        if done.returncode != 0:
            return None
        out = done.stdout.decode(errors="replace")

        def field(name):
            m = re.search(r"^\s*%s:\s*(-?\d+)" % re.escape(name), out, re.M)
            if m is None:
                raise HarnessError("xwininfo gave no %s for window %s" % (name, win))
            return int(m.group(1))

        rect = Rect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"))
        viewable = re.search(r"Map State:\s*IsViewable", out) is not None
        return rect, viewable

    def frame_extents(self, win):
        """The window manager's frame around a window: left, right, top, bottom."""
        out = self.run("xprop", "-id", str(win), "_NET_FRAME_EXTENTS", check=False).stdout.decode()
        numbers = [int(n) for n in re.findall(r"\d+", out.split("=", 1)[-1])] if "=" in out else []
        return tuple(numbers[:4]) if len(numbers) >= 4 else None

    def frame_rect(self, win):
        """The outer rectangle of a window, its frame included."""
        info = self.window_info(win)
        if info is None:
            raise AssertionError("window %s has gone" % win)
        rect = info[0]
        left, right, top, bottom = self.frame_extents(win) or (0, 0, 0, 0)
        return Rect(rect.x - left, rect.y - top, rect.w + left + right, rect.h + top + bottom)

    def frame_at_rest(self, win, what="the window", readings_alike=4, interval=0.25):
        """The outer rectangle of a window once it has stopped changing: a window manager
        may place or frame a window anew a moment after mapping it (with a title bar
        sized for the display's scale, say), and a click on the frame it is replacing
        is lost. At rest means the same readings_alike readings in a row, interval
        seconds apart."""
        readings = []

        def at_rest():
            readings.append((self.frame_rect(win), self.frame_extents(win)))
            last = readings[-readings_alike:]
            return last[-1][0] if len(last) == readings_alike and len(set(last)) == 1 else None
        return wait_until(at_rest, WINDOW_TIMEOUT, "%s at rest" % what, interval=interval)

    def transient_for(self, win):
        """The window that a window belongs to (WM_TRANSIENT_FOR), or None."""
        out = self.run("xprop", "-id", str(win), "WM_TRANSIENT_FOR", check=False).stdout.decode()
        m = re.search(r"window id # (0x[0-9a-f]+)", out)
        return int(m.group(1), 16) if m else None

    def allowed_actions(self, win):
        """What the window manager lets the user do with a window, as the names of
        _NET_WM_ALLOWED_ACTIONS without their prefix (CLOSE, MINIMIZE, ...)."""
        out = self.run("xprop", "-id", str(win), "_NET_WM_ALLOWED_ACTIONS", check=False).stdout.decode()
        return set(re.findall(r"_NET_WM_ACTION_(\w+)", out))

    def active_window(self):
        out = self.xprop_root("_NET_ACTIVE_WINDOW")
        m = re.search(r"window id # (0x[0-9a-f]+)", out)
        return int(m.group(1), 16) if m else None

    def stacking_order(self):
        """The managed windows from the bottom of the stack to the top."""
        return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", self.xprop_root("_NET_CLIENT_LIST_STACKING"))]

    def window_states(self, win):
        out = self.run("xprop", "-id", str(win), "_NET_WM_STATE", check=False).stdout.decode()
        return set(re.findall(r"_NET_WM_STATE_\w+", out))

    def toplevel_windows(self):
        """(id, name, rect) of the root's direct children; menus and tool tips live there."""
        out = self.run("xwininfo", "-root", "-children").stdout.decode(errors="replace")
        found = []
        for m in re.finditer(r'^\s*(0x[0-9a-f]+) "([^"]*)".*?\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s', out, re.M):
            found.append((int(m.group(1), 16), m.group(2),
                          Rect(int(m.group(5)), int(m.group(6)), int(m.group(3)), int(m.group(4)))))
        return found
