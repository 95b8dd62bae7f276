"""The program on displays at 150 % and 200 %, as a desktop that scales X programs sets
them up: Xft.dpi 144 or 192 before the program starts, on screens of 1920 x 1200 and
2560 x 1600. The layout stays in logical pixels, 96 to the inch; what is drawn is
drawn in device pixels: the card from its picture for that scale, the circles, the
switch bank and the jumpers at the device's resolution, never enlarged pixel by pixel.
"""

import os
import unittest

import window_managers

from display import Display, Rect, rect_centre
from layout import BASE_EDIT, BOARD_DESIGN_AT, BOARD_SIZE, CIRCLES, EXIT_PATHS, HELP, IRQ_JUMPERS, IRQ_LIST, PANELS_AT
from pictures import Picture, SmoothlyScaled, device_edge
from processes import SOURCE_ROOT, STATE_TIMEOUT, wait_until
from testcase import ProgramTestCase

RESOURCES = os.path.join(SOURCE_ROOT, "resources")


def settled_frame(case):
    """The main window's outer rectangle once it has come to rest."""
    return case.display.frame_at_rest(case.main, "the main window")


class ScaledDisplayChecks:
    """The checks, for a ProgramTestCase whose class names its scale, Xft.dpi and screen."""

    dpi = None
    # The help window may cover the board's corners at start-up; it is put away first.
    board_on_screen = False

    @classmethod
    def make_display(cls):
        # The scale is set as the desktop sets it when the session begins, before its
        # window manager starts (which may scale its frames by it).
        return Display(size=cls.screen_size, monitors=cls.monitors, resources="Xft.dpi: %d\n" % cls.dpi)

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # What the card must look like on the screen: its picture for the next larger
        # whole scale, scaled down smoothly to the board's device size where it differs.
        width, height = (device_edge(n, cls.scale) for n in BOARD_SIZE)
        larger = Picture.from_bmp(os.path.join(RESOURCES, "card@%dx.bmp" % -(-cls.scale // 1)))
        cls.device_card = larger if (larger.width, larger.height) == (width, height) \
            else SmoothlyScaled(larger, width, height)

    def setUp(self):
        super().setUp()
        with self.failure_screenshot("help"):
            self.program.window(HELP)
            self.close_help()
            settled_frame(self)
            self.board_origin()

    # -- logical and device pixels -------------------------------------------

    def logical(self, device):
        """The logical length that a device length stands for."""
        return device_edge(device, 1.0 / self.scale)

    def edge(self, v):
        return device_edge(v, self.scale)

    def expected_board_origin(self, shot):
        """Where the card's top-left pixel should be on the screen. The board centres
        itself on the window's outer size in logical pixels; every edge of the window's
        drawing is rounded from the window's corner."""
        client = self.client_origin(shot)
        if client is None:
            return None
        main = self.main_rect
        # The window's outer size as the program knows it: its client area and each side
        # of the window manager's frame, each in logical pixels.
        left, right, top, bottom = self.display.frame_extents(self.main) or (0, 0, 0, 0)
        outer_w = self.logical(main.w) + self.logical(left) + self.logical(right)
        outer_h = self.logical(main.h) + self.logical(top) + self.logical(bottom)
        menu = self.logical(client[1] - main.y)
        self.board_at = ((outer_w - BOARD_SIZE[0]) // 2, menu + (outer_h - BOARD_SIZE[1]) // 2)
        self.menu_height = menu
        return (main.x + self.edge(self.board_at[0]), main.y + self.edge(self.board_at[1]))

    def board_shows_at(self, shot, origin):
        ox, oy = origin
        w, h = self.device_card.width, self.device_card.height
        if ox < 0 or oy < 0 or ox + w > shot.width or oy + h > shot.height:
            return False
        corners = [(x, y) for x in (0, 1, w - 2, w - 1) for y in (0, 1, h - 2, h - 1)]
        return all(shot.pixel(ox + x, oy + y) == self.device_card.pixel(x, y) for x, y in corners)

    def board_rect(self, x, y, w, h):
        """A rectangle of the board, in logical pixels from its corner, on the screen."""
        main = self.main_rect
        bx, by = self.board_at
        left, top = main.x + self.edge(bx + x), main.y + self.edge(by + y)
        return Rect(left, top, main.x + self.edge(bx + x + w) - left, main.y + self.edge(by + y + h) - top)

    def circle_rect(self, name):
        return self.board_rect(*CIRCLES[name])

    def leave_to_desktop(self, name):
        self.display.move(*rect_centre(self.circle_rect(name)))
        for x, y in EXIT_PATHS[name]:
            self.display.glide(*self.board_rect(x, y, 0, 0)[:2])

    def popup_corner(self, title):
        """Where a group's popup belongs, as at 100 % but in logical pixels: the panel's
        place on the main window moved by as much as the board moved, counted from the
        main window's outer corner as the program knows it (its client corner and each
        side of the frame in logical pixels); the screen shows it at that position's
        device pixels."""
        main = self.main_rect
        left, _, top, _ = self.display.frame_extents(self.main) or (0, 0, 0, 0)
        px, py = PANELS_AT[title]
        x = self.logical(main.x) - self.logical(left) + self.board_at[0] - BOARD_DESIGN_AT[0] + px
        y = self.logical(main.y) - self.logical(top) + self.board_at[1] - self.menu_height - BOARD_DESIGN_AT[1] + py
        return (self.edge(x), self.edge(y))

    def hold_popup(self, circle, title):
        self.hover(circle)
        self.popup(title)
        self.display.click(*self.display.pointer())
        return self.popup(title)

    # -- the checks ----------------------------------------------------------

    def test_card_is_drawn_at_its_device_size_from_its_picture_for_the_scale(self):
        # Set-up found its corners; across the board every pixel off the circles is
        # the card's picture for this scale, and the main window's white lies around it.
        shot = self.display.screenshot()
        ox, oy = self.board_origin()
        w, h = self.device_card.width, self.device_card.height
        circles = [self.circle_rect(name) for name in CIRCLES]
        wrong = []
        for y in range(0, h, 23):
            for x in range(0, w, 29):
                if any(c.x <= ox + x < c.x + c.w and c.y <= oy + y < c.y + c.h for c in circles):
                    continue
                if shot.pixel(ox + x, oy + y) != self.device_card.pixel(x, y):
                    wrong.append((x, y))
        self.assertEqual(wrong, [], "card pixels that differ from its picture at %d %%" % (self.scale * 100))
        for x, y in ((w, h // 2), (w // 2, h), (-1, h // 2), (w // 2, -1)):
            self.assertEqual(shot.pixel(ox + x, oy + y), (255, 255, 255), "beside the card at (%d, %d)" % (x, y))

    def test_no_drawing_is_enlarged_pixel_by_pixel(self):
        # A picture enlarged pixel by pixel to 200 % is made of 2 x 2 blocks of one
        # colour; one enlarged to 150 % repeats one column and one row in three. The
        # card with its circles, at the device's resolution, has its own noise in every
        # pixel, so such blocks and repeats are rare.
        shot = self.display.screenshot()
        ox, oy = self.board_origin()
        w, h = self.device_card.width, self.device_card.height
        rows = [shot.row(ox, oy + y, w) for y in range(h)]
        if self.scale == 2:
            blocks = uniform = 0
            for y in range(0, h - 1, 2):
                a, b = rows[y], rows[y + 1]
                for x in range(0, w - 1, 2):
                    blocks += 1
                    o = 3 * x
                    uniform += a[o:o + 3] == a[o + 3:o + 6] == b[o:o + 3] == b[o + 3:o + 6]
            self.assertLess(uniform, blocks // 10, "2 x 2 blocks of one colour on the card")
        else:
            columns = [bytes(b"".join(r[3 * x:3 * x + 3] for r in rows)) for x in range(w)]
            repeated_columns = sum(columns[x] == columns[x + 1] for x in range(w - 1))
            repeated_rows = sum(rows[y] == rows[y + 1] for y in range(h - 1))
            self.assertLess(repeated_columns, w // 50, "columns the same as the next on the card")
            self.assertLess(repeated_rows, h // 50, "rows the same as the next on the card")

    def test_each_popup_opens_beside_its_circles(self):
        # Each group's popup as it first opens. (Under KWin at 150 % a popup opened a
        # second time may stand a title bar too high for that one showing.)
        self.check_popups_beside_their_circles(("BaseA", "IRQ", "Load"))

    def test_a_typed_address_is_drawn_on_the_switches(self):
        rect = self.hold_popup("BaseA", "Base Address")
        for typed, address in (("2A8", 0x2A8), ("3F0", 0x3F0), ("108", 0x108)):
            with self.case("address", typed=typed):
                self.display.click(*self.popup_point(rect, BASE_EDIT.x + BASE_EDIT.w // 2, BASE_EDIT.y + BASE_EDIT.h // 2))
                self.display.key("End", *["BackSpace"] * 8)
                self.display.type(typed)
                self.display.key("Return")
                expected = self.switches_for(address)
                try:
                    wait_until(lambda: self.read_switches(self.display.screenshot(), rect) == expected,
                               STATE_TIMEOUT, "the switches for %s" % typed)
                except AssertionError:
                    self.assertEqual(self.read_switches(self.display.screenshot(), rect), expected,
                                     "switches A3..A9 for %03X" % address)

    def test_irq_jumpers_show_the_chosen_level(self):
        rect = self.hold_popup("IRQ", "IRQ Level")
        for keys, closed in ((["Down"] * 4, 4), (["Down"] * 3, 7), (["Up"] * 7, 0)):
            with self.case("jumpers", closed=closed):
                self.display.click(*self.popup_point(rect, IRQ_LIST.x + 20, IRQ_LIST.y + IRQ_LIST.h // 2))
                self.display.key(*keys)
                expected = ["closed" if k == closed else "open" for k in range(1, 12)]
                bank = lambda: [self.jumper_state(self.display.screenshot(), rect, at) for at in IRQ_JUMPERS]
                try:
                    wait_until(lambda: bank() == expected, STATE_TIMEOUT, "the jumpers with %d closed" % closed)
                except AssertionError:
                    self.assertEqual(bank(), expected, "the IRQ jumpers")


class At150PercentTest(ScaledDisplayChecks, ProgramTestCase):
    scale = 1.5
    dpi = 144
    screen_size = (1920, 1200)
    corner_tolerance = 1


class At200PercentTest(ScaledDisplayChecks, ProgramTestCase):
    scale = 2.0
    dpi = 192
    screen_size = (2560, 1600)
    corner_tolerance = 1


class ScaleChangeTest(ProgramTestCase):
    """Two monitors side by side, at 100 % and at 150 % (QT_SCREEN_SCALE_FACTORS names
    each monitor's scale): a popup the user moves to the other monitor is drawn again
    at that monitor's scale and keeps its layout in logical pixels, its device size
    following the scale."""

    screen_size = (3200, 1200)
    scales = {"LEFT": 1.0, "RIGHT": 1.5}
    # The board is looked for once the main window is known to stand on one monitor.
    board_on_screen = False

    @classmethod
    def setUpClass(cls):
        # Where the window manager sees one wide screen, it maximises the main window
        # over both monitors (or, now and then, not at all), so the board is on neither.
        wm = window_managers.selected()
        if wm.monitors_seen_as_one:
            raise unittest.SkipTest("%s takes the two monitors for one screen" % wm.name)
        super().setUpClass()
        for monitor in ("LEFT 1280/338x1200/317+0+0 screen", "RIGHT 1920/507x1200/317+1280+0 none"):
            cls.display.run("xrandr", "--setmonitor", *monitor.split())

    def program_env(self):
        env = super().program_env()
        env["QT_SCREEN_SCALE_FACTORS"] = ";".join("%s=%g" % item for item in self.scales.items())
        return env

    def setUp(self):
        super().setUp()
        # The main window, maximised, fills the left monitor; a window manager that does
        # not know the monitors spreads it over both.
        settled_frame(self)
        if self.main_rect.x + self.main_rect.w > 1280 + 16:
            self.skipTest("%s takes the two monitors for one screen" % self.display.window_manager.name)
        with self.failure_screenshot("help"):
            self.program.window(HELP)
            self.close_help()
            self.board_origin()

    def moved(self, win, x, y, scale):
        """Moves the popup with the window system, as a drag of its title bar would, and
        waits until it shows at the monitor's scale: each side of its client area the
        device size of its logical size there, within a device pixel of the rounding
        of window sizes. The program keeps a side's client size or
        its outer size in logical pixels, as the popup gave it; the window manager's
        frame, the same device pixels on both monitors, may take a logical pixel more
        or less there."""
        self.display.run("xdotool", "windowmove", str(win), str(x), str(y))
        left, right, top, bottom = self.display.frame_extents(win) or (0, 0, 0, 0)
        logical = lambda n: device_edge(n, 1.0 / scale)
        widths = {device_edge(w, scale) for w in
                  (self.logical_size[0], self.logical_size[0] + left + right - logical(left) - logical(right))}
        heights = {device_edge(h, scale) for h in
                   (self.logical_size[1], self.logical_size[1] + top + bottom - logical(top) - logical(bottom))}
        seen = []

        def at_scale():
            seen.append(self.popup("Base Address"))
            near = lambda n, sizes: any(abs(n - size) <= 1 for size in sizes)
            return seen[-1] if near(seen[-1].w, widths) and near(seen[-1].h, heights) else None
        try:
            return wait_until(at_scale, STATE_TIMEOUT, "the popup at the monitor's scale")
        except AssertionError:
            self.fail("the popup is %d x %d; at %d %% it should be about %s wide and %s high"
                      % (seen[-1].w, seen[-1].h, scale * 100, sorted(widths), sorted(heights)))

    def test_a_popup_moved_to_a_monitor_of_another_scale_is_drawn_at_it(self):
        self.hover("BaseA")
        rect = self.popup("Base Address")
        self.display.click(*self.display.pointer())
        self.logical_size = (rect.w, rect.h)
        win = self.program.window("Base Address")
        for x, scale in ((1280 + 300, 1.5), (300, 1.0)):
            with self.case("moved", scale=scale):
                rect = self.moved(win, x, 300, scale)
                self.scale = scale
                self.assertEqual(self.read_switches(self.display.screenshot(), rect), self.switches_for(0x200),
                                 "the switches at %d %%" % (scale * 100))
        # The buttons lie where the layout put them: Done, at the popup's bottom right,
        # still closes it.
        self.click_popup_button("Base Address", "Done")
        self.program.wait_hidden("Base Address")


if __name__ == "__main__":
    unittest.main()
