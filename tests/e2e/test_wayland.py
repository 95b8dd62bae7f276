"""The program in a Wayland session: beside an X display it runs on X, where its
popups can sit beside the circles; on Wayland alone it still starts and says once
why the popups cannot."""

import os
import re
import shutil
import signal
import subprocess
import time
import unittest

import wayland
from layout import HELP
from processes import (EXIT_TIMEOUT, SETTLE_TIME, WINDOW_TIMEOUT, WaitTimeout, make_work_dir, remove_work_dir,
                       start_process, stop_process, wait_until)
from program import program_path
from test_popups import PopupTestCase

# What the program says on standard error when it runs on Wayland.
WAYLAND_NOTE = ("On Wayland a program cannot place its own windows, so the settings popups open where the "
                "compositor puts them instead of beside the circles on the card.")


def missing_wayland_tools():
    return [t for t in wayland.TOOLS if shutil.which(t) is None]


def toplevel_parents(protocol_log):
    """Title -> the title of the window it belongs to, from the client's side of the
    Wayland protocol as WAYLAND_DEBUG=client logs it (set_parent and set_title)."""
    titles, parents = {}, {}
    for toplevel, title in re.findall(r'(xdg_toplevel@\d+)\.set_title\("([^"]*)"\)', protocol_log):
        titles[toplevel] = title
    for toplevel, parent in re.findall(r"(xdg_toplevel@\d+)\.set_parent\((xdg_toplevel@\d+)\)", protocol_log):
        parents[toplevel] = parent
    return {titles.get(t): titles.get(p) for t, p in parents.items()}


class XBesideWaylandTest(PopupTestCase):
    """A Wayland session with an X display beside it, as every mainstream Wayland
    desktop has: both DISPLAY and WAYLAND_DISPLAY set, no QT_QPA_PLATFORM."""

    weston = None

    @classmethod
    def setUpClass(cls):
        missing = missing_wayland_tools()
        if missing:
            raise unittest.SkipTest("the Wayland session needs %s" % ", ".join(missing))
        super().setUpClass()
        # weston's socket lives in the display's private runtime folder, which the
        # program gets as XDG_RUNTIME_DIR too.
        cls.weston = wayland.Weston(cls.display.workdir)
        cls.addClassCleanup(cls.weston.stop)
        cls.weston.start()

    def program_env(self):
        env = self.display.env()
        env.pop("QT_QPA_PLATFORM", None)
        env["WAYLAND_DISPLAY"] = self.weston.socket
        env["XDG_SESSION_TYPE"] = "wayland"
        return env

    def test_opens_on_x_and_hover_opens_each_popup_beside_its_circles(self):
        # Set-up found the main window and the help window on the X display.
        self.assertEqual(self.weston.toplevel_titles(self.program.proc.pid), [], "windows shown on Wayland")
        self.check_popups_beside_their_circles()
        self.assertNotIn(WAYLAND_NOTE, self.program.log_text(), "the Wayland note on X")


class WaylandOnlyTest(unittest.TestCase):
    """A Wayland session without X: the program starts on Wayland, shows its windows
    there, its help window belonging to its main window, and says once why its popups
    cannot sit beside the circles."""

    def setUp(self):
        missing = missing_wayland_tools()
        if missing:
            raise unittest.SkipTest("the Wayland session needs %s" % ", ".join(missing))
        self.workdir = make_work_dir()
        self.addCleanup(remove_work_dir, self.workdir)
        self.weston = wayland.Weston(self.workdir)
        self.addCleanup(self.weston.stop)
        self.weston.start()

    def start_program(self):
        env = self.weston.env()
        env.pop("QT_QPA_PLATFORM", None)
        env["XDG_SESSION_TYPE"] = "wayland"
        # The protocol's client side goes to standard error too: which window belongs to which.
        env["WAYLAND_DEBUG"] = "client"
        self.errors_path = os.path.join(self.workdir, "program.stderr")
        with open(os.path.join(self.workdir, "program.stdout"), "wb") as out, open(self.errors_path, "wb") as err:
            proc = start_process([program_path()], env=env, log=out, errors=err)
        self.addCleanup(stop_process, proc)
        return proc

    def errors(self):
        with open(self.errors_path, "r", errors="replace") as f:
            return f.read()

    def wait_windows(self, proc, *titles):
        def shown():
            if proc.poll() is not None:
                raise AssertionError("the program ended with status %s; standard error:\n%s"
                                     % (proc.returncode, self.errors()))
            return set(titles) <= set(self.weston.toplevel_titles(proc.pid))
        wait_until(shown, WINDOW_TIMEOUT, "the windows %s on weston" % ", ".join(titles))

    def test_starts_shows_its_windows_says_why_once_and_ends_on_a_signal(self):
        proc = self.start_program()
        # The main window first, then the help window by itself shortly after.
        self.wait_windows(proc, "Setup")
        self.wait_windows(proc, "Setup", HELP)
        time.sleep(SETTLE_TIME)
        self.assertIsNone(proc.poll(), "the program ended after start; standard error:\n%s" % self.errors())
        self.assertEqual(self.errors().count(WAYLAND_NOTE), 1, "standard error:\n%s" % self.errors())
        # The help window belongs to the main window, so the compositor keeps it with it.
        self.assertEqual(toplevel_parents(self.errors()).get(HELP), "Setup")

        proc.send_signal(signal.SIGTERM)
        try:
            status = proc.wait(timeout=EXIT_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise WaitTimeout("the program did not end within %.0f s of SIGTERM" % EXIT_TIMEOUT) from None
        self.assertIn(status, (0, -signal.SIGTERM), "exit status")
        self.assertEqual(self.errors().count(WAYLAND_NOTE), 1, "standard error:\n%s" % self.errors())


if __name__ == "__main__":
    unittest.main()
