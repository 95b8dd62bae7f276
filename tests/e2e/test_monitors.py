"""Two monitors side by side: the main window maximised and restored on each, with
every popup opening beside its circles; Start, the Settings menu and the Help menu
opening their windows on the main window's monitor; popups kept on the right
monitor's edges; and a monitor that goes away while a popup is held on it."""

import unittest

import window_managers
from display import Monitor, Rect, rect_centre
from layout import HELP
from processes import STATE_TIMEOUT, wait_until
from program import Program
from test_popups import PopupTestCase

LEFT = Monitor("Left", Rect(0, 0, 1280, 1024))
RIGHT = Monitor("Right", Rect(1280, 0, 1280, 1024))
MAXIMISED = {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}


def on(monitor, point):
    r = monitor.rect
    return r.x <= point[0] < r.x + r.w and r.y <= point[1] < r.y + r.h


class TwoMonitorsTestCase(PopupTestCase):
    """The program on a screen of two 1280 x 1024 monitors side by side, with its help
    window put away; the main window opens maximised on the left one."""

    screen_size = (2560, 1024)
    monitors = (LEFT, RIGHT)
    tools = ("xrandr", "wmctrl")

    @classmethod
    def setUpClass(cls):
        reason = window_managers.selected().monitors_unsupported
        if reason:
            raise unittest.SkipTest("%s: %s" % (window_managers.selected().name, reason))
        super().setUpClass()

    def maximised(self):
        return MAXIMISED <= self.display.window_states(self.main)

    def put_main_window(self, monitor, maximised):
        """Puts the main window on a monitor, maximised or in its normal state, as the
        user does through the window manager, and waits for the board to be drawn there."""
        win = str(self.main)
        if self.maximised():
            self.display.run("wmctrl", "-i", "-r", win, "-b", "remove,maximized_vert,maximized_horz")
            # Restored, the window goes where the program puts it; moved before it is
            # there, it would go back.
            self.wait_at_rest(lambda: not self.maximised(), "the main window restored")
        m = monitor.rect
        asked = []

        def moved():
            if on(monitor, rect_centre(self.display.frame_rect(self.main))):
                return True
            # Asked both ways: some window managers carry out only one of them. Asked
            # again each second, as a user drags again: a window manager still settling
            # the restore (icewm) may drop the first request.
            if len(asked) % 10 == 0:
                self.display.run("wmctrl", "-i", "-r", win, "-e", "0,%d,%d,-1,-1" % (m.x + 100, m.y + 100))
                self.display.run("xdotool", "windowmove", win, str(m.x + 100), str(m.y + 100))
            asked.append(True)
            return False
        self.wait_at_rest(moved, "the main window on the %s monitor" % monitor.name)
        if maximised:
            self.display.run("wmctrl", "-i", "-r", win, "-b", "add,maximized_vert,maximized_horz")
            # Maximised on that monitor alone: a window manager may let its borders hang
            # off the monitor, but not reach over to the other one.
            wait_until(lambda: self.maximised() and on(monitor, rect_centre(self.display.frame_rect(self.main)))
                       and self.display.frame_rect(self.main).w > m.w // 2, STATE_TIMEOUT,
                       "the main window maximised on the %s monitor" % monitor.name)
        self._board_origin = None
        if self.board_on_screen:
            self.board_origin()

    def wait_at_rest(self, condition, what):
        """Waits until condition holds and the main window has stopped moving."""
        seen = []

        def resting():
            seen.append(self.display.frame_rect(self.main))
            return condition() and len(seen) >= 3 and seen[-1] == seen[-2] == seen[-3]
        wait_until(resting, STATE_TIMEOUT, what, interval=0.1)

    def choose_help(self, index):
        """Picks an entry of the Help menu: 0 How to use this program, 1 Technical Support."""
        menu = self.program.open_menu("h", 2)
        item = Program.menu_item_rect(menu, index, 2)
        self.display.click(item.x + item.w // 2, item.y + item.h // 2)

    def assert_outer_corner(self, title, expected):
        win = self.program.window(title)
        self.assert_soon_equal(lambda: self.display.frame_rect(win)[:2], expected, "outer corner of %s" % title)

    def assert_centred(self, title, area, what):
        """The window's outer rectangle is centred in area, to the pixel the halving drops."""
        win = self.program.window(title)

        def offsets():
            r = self.display.frame_rect(win)
            return (r.x - (area.x + (area.w - r.w) // 2), r.y - (area.y + (area.h - r.h) // 2))
        self.assert_soon_equal(offsets, (0, 0), "%s centred on %s (offsets of its corner)" % (title, what))


class PopupsOnEachMonitorTest(TwoMonitorsTestCase):
    """Wherever the main window is, each popup opens where its panel stands on the
    window, beside its circles. A fresh program each time: a popup shown again opens
    where it was last."""

    def test_maximised_on_the_left(self):
        self.put_main_window(LEFT, maximised=True)
        self.check_popups_beside_their_circles()

    def test_maximised_on_the_right(self):
        self.put_main_window(RIGHT, maximised=True)
        self.check_popups_beside_their_circles()

    def test_restored_on_the_left(self):
        self.put_main_window(LEFT, maximised=False)
        self.check_popups_beside_their_circles()

    def test_restored_on_the_right(self):
        self.put_main_window(RIGHT, maximised=False)
        self.check_popups_beside_their_circles()


class WindowsOnTheMainWindowsMonitorTest(TwoMonitorsTestCase):

    def test_help_start_menus_and_support_open_on_the_main_windows_monitor(self):
        self.put_main_window(RIGHT, maximised=True)
        with self.case("the help window, shown again, centred over the main window"):
            self.choose_help(0)
            self.assert_centred(HELP, self.display.frame_rect(self.main), "the main window")
        with self.case("Start opens the first group's popup beside its circles"):
            self.start_help()
            self.assert_outer_corner("Base Address", self.popup_corner("Base Address"))
        for title in ("IRQ Level", "Load"):
            with self.case("the Settings menu", entry=title):
                self.choose_setting(title)
                self.assert_outer_corner(title, self.popup_corner(title))
        with self.case("the technical support window centred on the monitor"):
            self.choose_help(1)
            self.assert_centred("Technical Support", RIGHT.rect, "the right monitor")


class KeptOnASmallMonitorTest(TwoMonitorsTestCase):
    """A right monitor too small for the popups where they belong: with the main window
    maximised on it, each popup opened from the Settings menu is moved once per axis so
    that its outer rectangle touches that monitor's edge, not the desktop's."""

    SMALL = Monitor("Right", Rect(1280, 0, 680, 460))
    screen_size = (1960, 1024)
    monitors = (LEFT, SMALL)
    # Under a window manager with a tall caption the card's bottom edge is cut off.
    board_on_screen = False

    def test_popups_kept_on_the_right_monitor_touch_its_edges(self):
        self.put_main_window(self.SMALL, maximised=True)
        m = self.SMALL.rect
        edges = {"left": (lambda r: r.x, m.x), "right": (lambda r: r.x + r.w, m.x + m.w),
                 "bottom": (lambda r: r.y + r.h, m.y + m.h)}
        # Base Address would start on the left monitor, Load end right of the right
        # one, and IRQ Level below it.
        for title, edge in (("Base Address", "left"), ("Load", "right"), ("IRQ Level", "bottom")):
            with self.case("kept on the right monitor", popup=title, edge=edge):
                self.choose_setting(title)
                win = self.program.window(title)
                at, expected = edges[edge]
                self.assert_soon_equal(lambda: at(self.display.frame_rect(win)), expected,
                                       "%s edge of %s" % (edge, title))
                self.click_popup_button(title, "Done")
                self.program.wait_hidden(title)


class MonitorGoneTest(TwoMonitorsTestCase):

    def test_a_held_popup_comes_back_when_its_monitor_goes(self):
        # The right monitor, with the main window maximised on it and a popup held
        # there, is unplugged: the main window's nearest monitor is the left one.
        self.put_main_window(RIGHT, maximised=True)
        self.choose_setting("Load")
        held = self.popup_corner("Load")
        self.assert_outer_corner("Load", held)
        self.addCleanup(self.display.add_monitor, RIGHT)
        self.display.remove_monitor(RIGHT.name)
        # Kept on the left monitor, once per axis: moved left to end at its right
        # edge, at the same height, and still held.
        width = self.display.frame_rect(self.program.window("Load")).w
        self.assert_outer_corner("Load", (LEFT.rect.x + LEFT.rect.w - width, held[1]))
        self.assert_checks("Load")


if __name__ == "__main__":
    unittest.main()
