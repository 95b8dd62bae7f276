"""A blind user's walk through the program with Orca, the desktop's screen reader:
every step by keyboard, and what Orca says at each, read from its debug log (one line
"SPEECH OUTPUT: '...'" for each phrase it speaks). Orca needs no sound for that.

Run on its own (ctest's e2e_orca), under openbox."""

import os
import re
import shutil
import subprocess
import unittest

from accessibility_bus import start_bus
from layout import HELP
from processes import STATE_TIMEOUT, WINDOW_TIMEOUT, HarnessError, WaitTimeout, start_process, stop_process, wait_until
from testcase import ProgramTestCase

HERE = os.path.dirname(os.path.abspath(__file__))
LAUNCHER = os.path.join(HERE, "orca_launcher.py")
# A phrase as the log gives it: quoted, then the voice it is spoken with.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*[\[{]")

BASE_TEXT = ("Enter the base address(in hex, from 100 to 3F0) on the top, then set the card's address switch "
             "to match the one on the bottom.")
IRQ_TEXT = ('Set these jumpers to specify what IRQ the SRX-880 generates interrupts on. If set to "None", no '
            "interrupts will be generated.")
LOAD_TEXT = "These jumpers should be set if this is the termination bus of the signal."


class Orca:
    """Orca on the accessibility bus, writing what it speaks to its debug log."""

    def __init__(self, bus, python):
        self.bus = bus
        self.python = python
        self.log_path = os.path.join(bus.display.workdir, "orca-debug.log")
        self.proc = None

    def env(self):
        env = self.bus.env()
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        home = os.path.join(self.bus.display.workdir, "orca-home")
        for var, sub in (("HOME", ""), ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                         ("XDG_CACHE_HOME", "cache")):
            os.makedirs(os.path.join(home, sub), exist_ok=True)
            env[var] = os.path.join(home, sub)
        env["GSETTINGS_BACKEND"] = "memory"
        return env

    def start(self):
        # Orca runs once for each user: it ends at start when it finds itself running.
        others = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True).stdout.split()
        if others:
            raise unittest.SkipTest("Orca runs already for this user (process %s); it runs only once"
                                    % b", ".join(others).decode())
        with open(os.path.join(self.bus.display.workdir, "orca.out"), "wb") as out:
            self.proc = start_process([self.python, LAUNCHER, self.log_path], env=self.env(), log=out)

        def output():
            with open(out.name, errors="replace") as said:
                return said.read()[-2000:]

        def on():
            if self.proc.poll() is not None:
                raise HarnessError("Orca ended at start with status %s:\n%s" % (self.proc.returncode, output()))
            return "Screen reader on." in self.spoken()[:1]
        try:
            wait_until(on, WINDOW_TIMEOUT, "Orca to say it is on")
        except WaitTimeout:
            with open(self.log_path, errors="replace") as log:
                last = "".join(line for line in log if "SPEECH" in line or "ERROR" in line)[-3000:]
            raise HarnessError("Orca did not say it is on; its output:\n%s\nthe end of its log:\n%s"
                               % (output(), last)) from None

    def stop(self):
        stop_process(self.proc)
        self.proc = None

    def spoken(self, since=0):
        """The phrases Orca spoke, from the since-th on."""
        try:
            with open(self.log_path, errors="replace") as f:
                return [m.group(1) for m in map(SPEECH.search, f) if m][since:]
        except FileNotFoundError:
            return []


class OrcaWalkTest(ProgramTestCase):

    @classmethod
    def setUpClass(cls):
        if shutil.which("orca") is None:
            raise unittest.SkipTest("the screen reader's walk needs orca")
        super().setUpClass()
        cls.bus = start_bus(cls, "the screen reader's walk")
        cls.orca = Orca(cls.bus, cls.bus.python)
        cls.addClassCleanup(cls.orca.stop)
        cls.orca.start()

    def program_env(self):
        # As on a desktop: the program switches its accessibility on because a screen
        # reader runs, not because it is told to.
        return self.orca.env()

    def hear(self, keys, *phrases):
        """Presses keys (none for nothing) and waits until Orca has said each phrase, in
        this order, each a part of one spoken line; returns what it said meanwhile."""
        since = len(self.orca.spoken())
        if keys:
            self.display.key(*keys)

        def heard():
            said = self.orca.spoken(since)
            at = 0
            for phrase in phrases:
                at = next((i + 1 for i in range(at, len(said)) if phrase in said[i]), None)
                if at is None:
                    return None
            return said
        try:
            return wait_until(heard, STATE_TIMEOUT, "Orca to say %r" % (phrases,), interval=0.2)
        except AssertionError:
            raise AssertionError("after %s Orca was to say %r; it said %r"
                                 % (keys or "nothing", phrases, self.orca.spoken(since))) from None

    def test_walk_through_every_popup_by_keyboard(self):
        self.program.window(HELP)
        # Each step: the keys pressed, then what Orca says, in order.
        walk = [
            ([], "Instructions for Settings utility frame"),
            (["Tab"], "Start push button"),
            (["space"], "Base Address frame", BASE_TEXT + " panel"),
            # Every control of the popup in Tab order, by name and role.
            (["Tab"], "Base address (hex, 100 to 3F0) text"),
            (["Tab"], "Previous push button"),
            (["Tab"], "Next push button"),
            (["Tab"], "Done push button"),
            (["Tab"], BASE_TEXT + " read only text"),
            (["Tab"], "Base address (hex, 100 to 3F0) text"),
            # A new address, confirmed: the normalised text, then the switches as they stand.
            (["2", "f", "7", "Return"], "2F8",
             "notification Switches A3 OFF, A4 OFF, A5 OFF, A6 OFF, A7 OFF, A8 ON, A9 OFF"),
            # Next: the IRQ popup; its list changed with the arrow keys.
            (["Tab", "Tab"], "Next push button"),
            (["space"], "IRQ Level frame", IRQ_TEXT + " panel"),
            (["Tab"], "IRQ level editable combo box", "None"),
            (["Down"], "IRQ2", "notification Jumper IRQ2 closed"),
            (["Down"], "IRQ3", "notification Jumper IRQ3 closed"),
            (["Up"], "IRQ2", "notification Jumper IRQ2 closed"),
            # Next: the termination popup, the same way.
            (["Tab", "Tab"], "Next push button"),
            (["space"], "Load frame", LOAD_TEXT + " panel"),
            (["Tab"], "Termination editable combo box", "None"),
            (["Down"], "120 ohm TRx+ to TRx-", "notification Jumper LD closed"),
            (["Up"], "None", "notification Jumper LD open"),
            # Previous: back to the IRQ popup, where the focus stands where it was left.
            (["Tab"], "Previous push button"),
            (["space"], "IRQ Level frame", "Next push button"),
            # Done closes it; the main window is active again.
            (["Tab"], "Done push button"),
            (["space"], "Setup frame"),
        ]
        for keys, *phrases in walk:
            self.hear(keys, *phrases)
        self.assertFalse(any(self.program.is_shown(t) for t in ("Base Address", "IRQ Level", "Load")),
                         "a popup is still on the screen")

if __name__ == "__main__":
    unittest.main()
