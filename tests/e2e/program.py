"""The settings program under test: where the built program is, starting and ending
one instance of it on a display, finding its windows by title, and opening and
closing the menus of its main window.

Environment:
  SRX_E2E_PROGRAM        path of the built srx8t-settings executable (required unless
                         a build/ folder next to the sources holds one)
"""

import os
import re
import subprocess
import time

from display import Rect
from processes import (EXIT_TIMEOUT, SOURCE_ROOT, STATE_TIMEOUT, WINDOW_TIMEOUT, HarnessError, WaitTimeout,
                       start_process, stop_process, wait_until)


def program_path():
    path = os.environ.get("SRX_E2E_PROGRAM")
    if not path:
        path = os.path.join(SOURCE_ROOT, "build", "srx8t-settings")
    if not (os.path.isfile(path) and os.access(path, os.X_OK)):
        raise HarnessError("the program to test was not found at %s; build it and set SRX_E2E_PROGRAM" % path)
    return os.path.abspath(path)


def _title_pattern(title):
    # xdotool takes a POSIX extended regular expression; the titles are matched whole.
    return "^" + re.sub(r"([.\[\]()*+?{}|^$\\])", r"\\\1", title) + "$"


class Program:
    """One running instance of the settings program on a display."""

    def __init__(self, display, path, env=None, args=()):
        self.display = display
        self.path = path
        self.args = list(args)
        self.env = env if env is not None else display.env()
        self.log_path = os.path.join(display.workdir, "program-%d.log" % time.monotonic_ns())
        self.proc = None

    def start(self):
        log = open(self.log_path, "wb")
        try:
            self.proc = start_process([self.path] + self.args, env=self.env, log=log)
        finally:
            log.close()

    def log_text(self):
        try:
            with open(self.log_path, "r", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def wait_exit(self, timeout=EXIT_TIMEOUT):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise WaitTimeout("the program did not end within %.0f s" % timeout) from None

    def stop(self):
        return stop_process(self.proc)

    def log_tail(self, lines=30):
        return "".join(self.log_text().splitlines(keepends=True)[-lines:])

    # -- its windows ---------------------------------------------------------

    def find_windows(self, title, visible=True):
        args = ["xdotool", "search", "--all", "--pid", str(self.proc.pid), "--name", _title_pattern(title)]
        if visible:
            args.insert(2, "--onlyvisible")
        done = self.display.run(*args, check=False)
        return [int(w) for w in done.stdout.split()]

    def window(self, title, timeout=WINDOW_TIMEOUT):
        """Waits until exactly one visible window has this title and returns its id."""
        def one():
            self.check_alive()
            wins = self.find_windows(title)
            return wins[0] if len(wins) == 1 else None
        return wait_until(one, timeout, 'a visible window titled "%s"' % title)

    def is_shown(self, title):
        return bool(self.find_windows(title))

    def wait_hidden(self, title, timeout=STATE_TIMEOUT):
        wait_until(lambda: self.check_alive() or not self.find_windows(title), timeout,
                   'the window "%s" to close' % title)

    def client_rect(self, title):
        info = self.display.window_info(self.window(title))
        if info is None:
            raise WaitTimeout('the window "%s" vanished' % title)
        return info[0]

    def check_alive(self):
        if not self.running():
            raise AssertionError("the program ended unexpectedly with status %s; its output:\n%s"
                                 % (self.proc.returncode, self.log_tail()))
        return False

    # -- the main window's menus ---------------------------------------------

    def visible_menu(self, items):
        """The on-screen rectangle of an open drop-down menu of at least this many
        entries, or None. Qt shows menus as top-level windows of the program's name
        that the window manager does not frame."""
        for win, name, rect in self.display.toplevel_windows():
            if name == os.path.basename(self.path) and rect.w >= 40 and rect.h >= 10 * items:
                info = self.display.window_info(win)
                if info is not None and info[1]:
                    return info[0]
        return None

    def open_menu(self, mnemonic, items):
        """Opens a menu of the main window's menu bar with Alt and its letter and
        returns the drop-down's rectangle."""
        main = self.window("Setup")
        self.display.run("xdotool", "windowactivate", "--sync", str(main))
        self.display.key("alt+" + mnemonic)
        return wait_until(lambda: self.visible_menu(items), STATE_TIMEOUT,
                          "the drop-down menu after Alt+%s" % mnemonic)

    def close_menu(self):
        self.display.key("Escape")
        wait_until(lambda: self.visible_menu(1) is None, STATE_TIMEOUT, "the drop-down menu to close")

    @staticmethod
    def menu_item_rect(menu, index, items):
        height = menu.h // items
        return Rect(menu.x, menu.y + index * height, menu.w, height)
