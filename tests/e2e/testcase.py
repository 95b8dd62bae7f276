"""The base of the end-to-end tests: ProgramTestCase drives the real settings program
on a private X server, the way a person would, and talks to it only from the outside
(display.py). Each test gets a fresh program (program.py) on a display shared by the
tests of its class; a failure saves a screenshot and the program's output. Its
helpers find the card picture on the screen, hover and leave the circles, click the
popups' buttons, read the Settings menu's check marks and read the switches and
jumpers from the screen, using the layout in layout.py.

Environment:
  SRX_E2E_FAILURE_DIR    where screenshots of failed checks go (default: the folder
                         of the program, subfolder e2e-failures)
"""

import contextlib
import datetime
import functools
import os
import re
import signal
import sys
import time
import unittest

import window_managers
from display import SCREEN_SIZE, Display, Rect, rect_centre, skip_without_tools
from layout import (BOARD_DESIGN_AT, BOARD_SIZE, BUTTON_SIZE, CARD_PICTURE, CIRCLES, EXIT_PATHS, GREY, HELP, KNOB,
                    MAROON, MEMO_HEIGHT, PANELS, PANELS_AT, SETTINGS_ENTRIES, SLOT, SWITCH_FIGURES, SWITCHES_AT, YELLOW)
from pictures import Picture, device_edge
from processes import SETTLE_TIME, STATE_TIMEOUT, TEST_TIMEOUT, WINDOW_TIMEOUT, WaitTimeout, wait_until
from program import Program, program_path


def failure_dir():
    path = os.environ.get("SRX_E2E_FAILURE_DIR")
    if not path:
        path = os.path.join(os.path.dirname(program_path()), "e2e-failures")
    os.makedirs(path, exist_ok=True)
    return path


class ProgramTestCase(unittest.TestCase):
    """Each test gets a fresh program on a display shared by the tests of its class."""

    display = None
    card = None
    # The virtual screen's size; a test class may ask for another, on which the card
    # picture need not fit (then set-up does not wait to see it drawn whole).
    screen_size = SCREEN_SIZE
    board_on_screen = True
    # Device pixels a logical pixel on the display the program runs on: the drawings are
    # read at the device pixels their logical figures round to.
    scale = 1.0
    # How far a popup's corner may stand from the device pixel its logical place rounds
    # to: on a scaled display Qt rounds the window manager's frame to logical pixels.
    corner_tolerance = 0
    # The monitors the screen is divided into (display.Monitor), none for the server's
    # own, and the tools a class needs beyond the suite's.
    monitors = ()
    tools = ()

    @classmethod
    def setUpClass(cls):
        skip_without_tools(cls.tools)
        cls.program_path = program_path()
        cls.card = Picture.from_bmp(CARD_PICTURE)
        cls.display = cls.make_display()
        cls.addClassCleanup(cls.display.stop)
        cls.display.start()

    @classmethod
    def make_display(cls):
        """The display the class's tests run on: Xvfb, divided into the class's monitors,
        with the selected window manager."""
        return Display(size=cls.screen_size, monitors=cls.monitors)

    def setUp(self):
        self._alarm_previous = signal.signal(signal.SIGALRM, self._on_test_timeout)
        signal.alarm(int(TEST_TIMEOUT))
        self.addCleanup(self._cancel_alarm)
        self.expect_exit = False
        # The pointer rests in the screen's bottom-right corner, away from every circle.
        self.display.move(self.screen_size[0] - 4, self.screen_size[1] - 4)
        self.program = Program(self.display, self.program_path, self.program_env())
        self.addCleanup(self._stop_program)
        self.started_at = time.monotonic()
        self.program.start()
        with self.failure_screenshot("start-up"):
            self.main = self.program.window("Setup")
            # Every test on a screen that holds the board needs to know where it is;
            # finding it also waits for the first paint, after which the circles are in
            # place and their groups in the Settings menu.
            self._board_origin = None
            if self.board_on_screen:
                self.board_origin()

    def program_env(self):
        """The environment the program starts in: the display's, on X."""
        return self.display.env()

    def run(self, result=None):
        # Wrap the test method so that a failure is photographed while the program is
        # still on screen, before tearDown ends it.
        name = self._testMethodName
        method = getattr(self, name)

        @functools.wraps(method)
        def photographed(*args, **kwargs):
            with self.failure_screenshot("failure"):
                return method(*args, **kwargs)
        wm = window_managers.selected().name
        reason = window_managers.expected_failure(wm, self.id())
        if reason is not None:
            sys.stderr.write("\n%s is expected to fail under %s: %s\n" % (self.id(), wm, reason))
            photographed = unittest.expectedFailure(photographed)
        setattr(self, name, photographed)
        try:
            return super().run(result)
        finally:
            delattr(self, name)

    def _on_test_timeout(self, _signum, _frame):
        raise WaitTimeout("the test took longer than %.0f s" % TEST_TIMEOUT)

    def _cancel_alarm(self):
        signal.alarm(0)
        signal.signal(signal.SIGALRM, self._alarm_previous)

    def _stop_program(self):
        if not self.expect_exit and not self.program.running() and self.program.proc is not None:
            status = self.program.proc.returncode
            self.program.stop()
            raise AssertionError("the program ended during the test with status %s; its output:\n%s"
                                 % (status, self.program.log_tail()))
        self.program.stop()

    @contextlib.contextmanager
    def failure_screenshot(self, label):
        """Saves a screenshot and the program's output when the enclosed block fails."""
        try:
            yield
        except (unittest.SkipTest, KeyboardInterrupt, SystemExit):
            raise
        except BaseException:
            if getattr(self, "_photographed", None) is not sys.exc_info()[1]:
                self._photographed = sys.exc_info()[1]
                self.save_failure(label)
            raise

    def save_failure(self, label):
        try:
            stamp = datetime.datetime.now().strftime("%Y%m%d-%H%M%S")
            name = re.sub(r"[^A-Za-z0-9_.-]+", "_", "%s-%s-%s" % (self.id(), label, stamp))
            path = os.path.join(failure_dir(), name + ".png")
            self.display.save_screenshot(path)
            sys.stderr.write("\nscreenshot of the failure: %s\n" % path)
            log = self.program.log_tail() if hasattr(self, "program") else ""
            if log.strip():
                sys.stderr.write("program output (last lines):\n%s\n" % log)
        except Exception as e:  # A failed screenshot must not hide the real failure.
            sys.stderr.write("\ncould not save a failure screenshot: %s\n" % e)

    def assert_soon_equal(self, get, expected, what):
        """Waits until get() gives expected (a window manager may set a frame a moment
        after mapping); if it never does, fails saying what get() gave last."""
        try:
            wait_until(lambda: get() == expected, STATE_TIMEOUT, what)
        except WaitTimeout:
            self.assertEqual(get(), expected, what)

    @contextlib.contextmanager
    def case(self, label, **params):
        """One row of a table of cases: a subtest that is photographed when it fails."""
        with self.subTest(label, **params):
            with self.failure_screenshot(re.sub(r"\W+", "_", str(label))):
                yield

    # -- places on the screen ------------------------------------------------

    @property
    def main_rect(self):
        info = self.display.window_info(self.main)
        if info is None:
            raise AssertionError("the main window has gone")
        return info[0]

    def expected_board_origin(self, shot):
        """Where the card picture's top-left pixel should be on the screen.

        The board centres itself on the main window's outer size (frame and menu bar
        included), measured from the top of the client area below the menu bar. The
        menu bar is drawn inside the client window, so its height is read from the
        screen: the window's own white area starts right under it, and the right end
        of the bar carries no menu titles.
        """
        outer = self.display.frame_rect(self.main)
        client = self.client_origin(shot)
        if client is None:
            return None
        return (client[0] + (outer.w - BOARD_SIZE[0]) // 2, client[1] + (outer.h - BOARD_SIZE[1]) // 2)

    def client_origin(self, shot):
        """Screen position of the main window's client area, which starts below the
        menu bar; None while the window's white area is not drawn yet."""
        main = self.main_rect
        # Near the window's right edge, or the screen's where the window reaches past it.
        x = min(main.x + main.w, shot.width) - 3
        below_menu = next((y for y in range(main.y, min(main.y + 100, shot.height))
                           if shot.pixel(x, y) == (255, 255, 255)), None)
        return None if below_menu is None else (main.x, below_menu)

    def board_shows_at(self, shot, origin):
        """Whether the card picture is drawn at origin, judged by its four corners,
        which no circle and, at start-up, no window covers."""
        ox, oy = origin
        if ox < 0 or oy < 0 or ox + BOARD_SIZE[0] > shot.width or oy + BOARD_SIZE[1] > shot.height:
            return False
        w, h = BOARD_SIZE
        corners = [(x, y) for x in (0, 1, w - 2, w - 1) for y in (0, 1, h - 2, h - 1)]
        return all(shot.pixel(ox + x, oy + y) == self.card.pixel(x, y) for x, y in corners)

    def find_board(self, shot, near, reach=80):
        """Looks for the card picture around a point; for failure messages only."""
        nx, ny = near
        for dy in range(-reach, reach + 1):
            for dx in range(-reach, reach + 1):
                if self.board_shows_at(shot, (nx + dx, ny + dy)):
                    return (nx + dx, ny + dy)
        return None

    def board_origin(self):
        """Screen position of the card picture's top-left pixel, once it is drawn there."""
        if getattr(self, "_board_origin", None) is None:
            seen = {}

            def drawn():
                shot = self.display.screenshot()
                origin = self.expected_board_origin(shot)
                seen["origin"], seen["shot"] = origin, shot
                return origin if origin is not None and self.board_shows_at(shot, origin) else None
            try:
                self._board_origin = wait_until(drawn, WINDOW_TIMEOUT, "the card picture centred on the main window")
            except WaitTimeout as e:
                found = None
                if seen.get("origin") is not None:
                    found = self.find_board(seen["shot"], seen["origin"])
                raise WaitTimeout("%s; expected it at %s, found it at %s" % (e, seen.get("origin"), found))
        return self._board_origin

    def circle_rect(self, name):
        ox, oy = self.board_origin()
        x, y, w, h = CIRCLES[name]
        return Rect(ox + x, oy + y, w, h)

    def desktop_point(self):
        """A point on the main window's empty white area, off the board and every popup."""
        return (self.main_rect.x + 30, self.main_rect.y + self.main_rect.h - 30)

    # -- conveniences for the tests ------------------------------------------

    def lowest_button_centre(self, rect, x):
        """Centre of the lowest button crossing column x of a window's client area.

        Scanning up from the bottom edge, the first row that differs from the window's
        background is the button's lower edge; the button is 25 pixels high.
        """
        shot = self.display.screenshot()
        background = shot.pixel(x, rect.y + rect.h - 1)
        for y in range(rect.y + rect.h - 2, rect.y, -1):
            if shot.pixel(x, y) != background:
                return (x, y - BUTTON_SIZE[1] // 2)
        raise AssertionError("no button found in column %d of the window at %s" % (x, rect))

    def start_help(self):
        """Clicks the help window's Start button, centred near the window's bottom edge."""
        help_rect = self.program.client_rect(HELP)
        self.display.click(*self.lowest_button_centre(help_rect, help_rect.x + help_rect.w // 2))
        self.program.wait_hidden(HELP)

    def close_help(self):
        """Hides the help window with the close box of its frame."""
        self.click_close_box(HELP)
        self.program.wait_hidden(HELP)

    def click_close_box(self, title):
        """Clicks the close button of a window's title bar, where the window manager
        draws it, once the window has come to rest there."""
        win = self.program.window(title)
        self.display.frame_at_rest(win, 'the window "%s"' % title, readings_alike=3, interval=0.15)
        rect = self.display.window_info(win)[0]
        from_right, above = self.display.window_manager.close_box
        self.display.click(rect.x + rect.w - from_right, rect.y - above)

    def hover(self, name):
        """Comes onto the middle of a circle from a spot on the board just right of it."""
        circle = self.circle_rect(name)
        cx, cy = rect_centre(circle)
        self.display.move(circle.x + circle.w + 12, cy)
        self.display.glide(cx, cy)

    def leave_to_desktop(self, name):
        """Glides from a circle's middle off the board, crossing no other circle and
        no popup, to the main window's empty white area."""
        ox, oy = self.board_origin()
        self.display.move(*rect_centre(self.circle_rect(name)))
        for x, y in EXIT_PATHS[name]:
            self.display.glide(ox + x, oy + y)

    def popup(self, title):
        """Client rectangle of a group's popup once it is on screen."""
        return self.program.client_rect(title)

    def popup_corner(self, title):
        """Where a group's popup belongs: its outer top-left corner goes where the
        group's panel was laid out on the main window, moved by as much as the board
        moved when it centred itself. The layout's places in the client area count
        from the window's outer corner, frame included."""
        ox, oy = self.board_origin()
        cx, cy = wait_until(lambda: self.client_origin(self.display.screenshot()), STATE_TIMEOUT,
                            "the main window's client area")
        outer = self.display.frame_rect(self.main)
        px, py = PANELS_AT[title]
        return (outer.x + ox - cx - BOARD_DESIGN_AT[0] + px, outer.y + oy - cy - BOARD_DESIGN_AT[1] + py)

    def click_popup_button(self, title, button):
        """Clicks Previous, Next or Done of a popup.

        The buttons sit in a row under the memo, which sits under the panel: Previous
        at the left edge, Next centred, Done at the right edge.
        """
        rect = self.popup(title)
        panel_h = PANELS[title][1]
        y = rect.y + panel_h + 1 + MEMO_HEIGHT + 6 + BUTTON_SIZE[1] // 2
        x = {"Previous": 6 + BUTTON_SIZE[0] // 2,
             "Next": (rect.w - BUTTON_SIZE[0]) // 2 + BUTTON_SIZE[0] // 2,
             "Done": rect.w - 6 - BUTTON_SIZE[0] // 2}[button]
        self.display.click(rect.x + x, y)

    def popup_point(self, popup, x, y):
        """A point of a popup's client area given in logical pixels, on the screen."""
        return (popup.x + device_edge(x, self.scale), popup.y + device_edge(y, self.scale))

    def check_popups_beside_their_circles(self, circles=("BaseA", "BaseD", "IRQ", "Load")):
        """Hovers each of the circles, checks that its group's popup stands where it
        belongs on the board, and leaves it closed again."""
        titles = {"BaseA": "Base Address", "BaseD": "Base Address", "IRQ": "IRQ Level", "Load": "Load"}
        for circle, title in ((c, titles[c]) for c in circles):
            with self.case("popup beside its circle", circle=circle):
                self.hover(circle)
                win = self.program.window(title)
                expected = self.popup_corner(title)

                def near():
                    corner = self.display.frame_rect(win)[:2]
                    return all(abs(a - b) <= self.corner_tolerance for a, b in zip(corner, expected))
                try:
                    wait_until(near, STATE_TIMEOUT, "the outer corner of %s" % title)
                except WaitTimeout:
                    self.assertEqual(self.display.frame_rect(win)[:2], expected, "outer corner of %s" % title)
                self.leave_to_desktop(circle)
                self.program.wait_hidden(title)

    def open_settings_menu(self):
        return self.program.open_menu("s", len(SETTINGS_ENTRIES))

    def settings_checks(self):
        """Opens the Settings menu, reads which entries carry a check mark, closes it."""
        menu = self.open_settings_menu()
        try:
            # A compositing window manager shows the menu a moment after it is mapped.
            shot = wait_until(lambda: self._menu_drawn(menu), STATE_TIMEOUT, "the Settings menu on the screen")
            checks = []
            for i, title in enumerate(SETTINGS_ENTRIES):
                item = Program.menu_item_rect(menu, i, len(SETTINGS_ENTRIES))
                # The check mark is drawn in dark ink in the column left of the text.
                dark = sum(1 for y in range(item.y + 2, item.y + item.h - 2)
                           for x in range(item.x + 3, item.x + 27)
                           if sum(shot.pixel(x, y)) < 300)
                if 0 < dark < 6:
                    raise AssertionError("unclear check mark on the entry %s (%d dark pixels)" % (title, dark))
                checks.append(dark >= 6)
            return dict(zip(SETTINGS_ENTRIES, checks))
        finally:
            self.program.close_menu()

    def _menu_drawn(self, menu):
        """A screenshot once every entry of the open Settings menu shows its text (dark,
        or light on the coloured highlight), else None."""
        shot = self.display.screenshot()

        def is_ink(p):
            return sum(p) < 300 or max(p) - min(p) > 60
        for i in range(len(SETTINGS_ENTRIES)):
            item = Program.menu_item_rect(menu, i, len(SETTINGS_ENTRIES))
            ink = sum(1 for y in range(item.y + 2, item.y + item.h - 2) for x in range(item.x + 30, item.x + 80)
                      if is_ink(shot.pixel(x, y)))
            if ink < 6:
                return None
        return shot

    def choose_setting(self, title):
        """Picks an entry of the Settings menu with the mouse."""
        menu = self.open_settings_menu()
        item = Program.menu_item_rect(menu, SETTINGS_ENTRIES.index(title), len(SETTINGS_ENTRIES))
        self.display.click(item.x + item.w // 2, item.y + item.h // 2)

    def assert_checks(self, *checked):
        expected = {title: title in checked for title in SETTINGS_ENTRIES}
        self.assertEqual(self.settings_checks(), expected, "check marks in the Settings menu")

    # -- reading drawings ----------------------------------------------------

    def read_switches(self, shot, popup):
        """The seven DIP switches of the base-address popup, A3 first: "ON", "OFF" or
        the two sampled colours when a switch is neither. Each is read in the middle of
        its knob's two places; the bank's figures round to device pixels one by one from
        its corner."""
        f = {k: device_edge(v, self.scale) for k, v in SWITCH_FIGURES.items()}
        ox, oy = self.popup_point(popup, *SWITCHES_AT)
        near_y = oy + f["SlotTop"] + f["K"] // 2
        far_y = oy + f["SlotBottom"] - f["K"] // 2 - 1
        states = []
        for i in range(7):
            x = ox + f["G"] + i * f["P"] + f["SW"] // 2
            near, far = shot.pixel(x, near_y), shot.pixel(x, far_y)
            if near == KNOB and far == SLOT:
                states.append("ON")
            elif near == SLOT and far == KNOB:
                states.append("OFF")
            else:
                states.append((near, far))
        return states

    @staticmethod
    def switches_for(address):
        """A switch stands ON for a 0 address bit; A3 is the leftmost."""
        return ["OFF" if address & (1 << (3 + i)) else "ON" for i in range(7)]

    def jumper_state(self, shot, popup, at):
        """The state a jumper is drawn in: closed, a maroon cap over the whole jumper;
        open, a grey base with the panel's colour in its rounded corners; otherwise the
        sampled colours, for the failure message. Both states show two yellow pins."""
        jx, jy = self.popup_point(popup, *at)
        p = lambda x, y: shot.pixel(jx + device_edge(x, self.scale), jy + device_edge(y, self.scale))
        corner, base = p(2, 2), p(17, 4)
        pins = p(11, 9), p(23, 9)
        if pins != (YELLOW, YELLOW):
            return ("pins", pins)
        if corner == MAROON and base == MAROON:
            return "closed"
        if base == GREY and corner not in (MAROON, GREY):
            return "open"
        return ("corner", corner, "base", base)

    def settle(self):
        time.sleep(SETTLE_TIME)
        self.program.check_alive()
