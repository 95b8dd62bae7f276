"""The program in a GNOME-like Wayland session (mutter with its Xwayland, both
displays set for the program): it must choose X, where its popups open beside the
circles, and hovering, holding, leaving and Start behave as on an X desktop.

Run on its own (ctest's e2e_gnome_wayland), not once per window manager."""

import unittest

import gnome_session
import test_popups
import test_startup

# What the program says on standard error when it runs on Wayland.
WAYLAND_NOTE = "On Wayland a program cannot place its own windows"


class GnomeSession:
    """Puts a test class of the suite into the session."""

    @classmethod
    def setUpClass(cls):
        missing = gnome_session.missing_tools()
        if missing:
            raise unittest.SkipTest("the GNOME-like session needs %s" % ", ".join(missing))
        super().setUpClass()

    @classmethod
    def make_display(cls):
        return gnome_session.MutterWaylandSession(size=cls.screen_size)

    def program_env(self):
        return gnome_session.program_env(self.display)

    def click_close_box(self, title):
        # The pointer and keyboard of xdotool reach the X programs but not mutter's own
        # frames, which mutter handles as the compositor: the request the close box
        # makes is sent instead.
        self.display.run("wmctrl", "-i", "-c", hex(self.program.window(title)))


class GnomeHoverTest(GnomeSession, test_popups.HoverTest):
    """Hover, hold and leave, as under the X window managers."""


class GnomeStartTest(GnomeSession, test_startup.StartButtonTest):
    """Start, as under the X window managers; the program is on X."""

    def test_chooses_x(self):
        # Set-up found the main window on Xwayland, drawn with the card.
        self.assertNotIn(WAYLAND_NOTE, self.program.log_text(), "the program said it runs on Wayland")


if __name__ == "__main__":
    unittest.main()
