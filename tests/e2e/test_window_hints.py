"""What the window manager is told, read back through xprop: every window of the
program belongs to its main window, the popups have a close box and no minimise or
maximise box, and a calibration dialog comes to the front by itself while the user
works in another program."""

import os
import unittest

from display import Display, skip_without_tools
from layout import HELP, SETTINGS_ENTRIES
from processes import STATE_TIMEOUT, HarnessError, wait_until
from program import Program
from testcase import ProgramTestCase

# What the dialog says when a calibration begins without its reading event.
CALIBRATION_DIALOG = "OnGetCalibString Not Assigned"


class WindowHintsTest(ProgramTestCase):

    def test_every_window_belongs_to_the_main_window_and_popups_have_a_close_box_only(self):
        help_window = self.program.window(HELP)
        with self.case("help window"):
            self.assertEqual(self.display.transient_for(help_window), self.main)
        self.close_help()

        self.program.open_menu("h", 2)
        self.display.key("t")
        with self.case("support window"):
            self.assertEqual(self.display.transient_for(self.program.window("Technical Support")), self.main)

        for title in SETTINGS_ENTRIES:
            with self.case("popup", popup=title):
                self.choose_setting(title)
                win = self.program.window(title)
                self.assertEqual(self.display.transient_for(win), self.main)
                # The window manager sets what it allows once it manages the window.
                actions = wait_until(lambda: self.display.allowed_actions(win), STATE_TIMEOUT,
                                     "the allowed actions of %s" % title)
                self.assertIn("CLOSE", actions)
                self.assertFalse(actions & {"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"},
                                 "%s can be minimised or maximised: %s" % (title, sorted(actions)))
                self.click_popup_button(title, "Done")
                self.program.wait_hidden(title)


def dialog_probe_path():
    path = os.environ.get("SRX_E2E_DIALOG_PROBE")
    if not path or not os.access(path, os.X_OK):
        raise HarnessError("the calibration dialog probe was not found; build it and set SRX_E2E_DIALOG_PROBE")
    return path


class CalibrationDialogTest(unittest.TestCase):
    """The supporter's calibration dialog opens from a timer: it must come in front of
    the window the user is working in, be the active window and stay on top."""

    @classmethod
    def setUpClass(cls):
        skip_without_tools()
        cls.probe = dialog_probe_path()
        cls.display = Display()
        cls.addClassCleanup(cls.display.stop)
        cls.display.start()

    def start(self, *args):
        program = Program(self.display, self.probe, args=args)
        self.addCleanup(program.stop)
        program.start()
        return program

    def test_dialog_comes_to_the_front_active_and_on_top(self):
        # The calibration begins three seconds after start; meanwhile the user clicks
        # into another program's window.
        calibrating = self.start("3")
        calibrating.window("Calibration")
        other = self.start("--other")
        other_window = other.window("Other")
        rect = self.display.window_info(other_window)[0]
        self.display.click(rect.x + rect.w // 2, rect.y + rect.h // 2)
        wait_until(lambda: self.display.active_window() == other_window, STATE_TIMEOUT, "the other window active")

        dialog = calibrating.window(CALIBRATION_DIALOG)
        wait_until(lambda: self.display.active_window() == dialog, STATE_TIMEOUT, "the dialog to be the active window")
        stack = self.display.stacking_order()
        self.assertGreater(stack.index(dialog), stack.index(other_window), "the dialog is under the other window")
        self.assertIn("_NET_WM_STATE_ABOVE", self.display.window_states(dialog))

        # Answered, the dialog goes and the program goes on.
        self.display.key("Return")
        calibrating.wait_hidden(CALIBRATION_DIALOG)
        calibrating.check_alive()


if __name__ == "__main__":
    unittest.main()
