"""What a screen reader finds on the desktop's accessibility bus: the card with its six
circles where the picture shows them, the named address box, and a switch, a jumper
and a circle whose states follow what the user does with the real mouse and keyboard."""

import collections
import unittest

from accessibility_bus import find_all, find_one, start_bus
from display import rect_centre
from layout import BASE_EDIT, HELP, LOAD_JUMPER
from processes import STATE_TIMEOUT, wait_until
from testcase import ProgramTestCase

BASE_NAMES = ("BaseA", "BaseB", "BaseC", "BaseD")


class ScreenReaderTest(ProgramTestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.bus = start_bus(cls, "the screen-reader test")

    def program_env(self):
        return self.bus.env()

    def read(self, what, find):
        """Reads the program's tree until find(tree) finds what it looks for (a lookup
        that fails counts as not yet) and returns what it found."""
        def attempt():
            tree = self.bus.tree(self.program.proc.pid)
            if tree is None:
                return None
            try:
                return find(tree)
            except (AssertionError, IndexError, KeyError):
                return None
        try:
            return wait_until(attempt, STATE_TIMEOUT, what, interval=0.3)
        except AssertionError:
            # Once more, so that the failure says what the lookup missed.
            return find(self.bus.tree(self.program.proc.pid))

    @staticmethod
    def popup_in(tree, title):
        return find_one(tree, "frame", title)

    def test_a_reader_finds_the_card_and_follows_the_settings(self):
        # Start opens the base-address popup and holds it.
        self.program.window(HELP)
        self.start_help()
        self.popup("Base Address")

        # The card: one panel where the picture is, its six circles as buttons.
        card = self.read("the card on the bus", lambda t: find_one(find_one(t, "frame", "Setup"), "panel", "Card"))
        ox, oy = self.board_origin()
        self.assertEqual(card["extents"], [ox, oy, 600, 362], "the card's place on the screen")
        buttons = [c for c in card["children"] if c["role"] == "push button"]
        self.assertEqual(collections.Counter(b["name"] for b in buttons),
                         {"Base Address": 4, "IRQ Level": 1, "Load": 1}, "the circles")
        for name, names in (("Base Address", BASE_NAMES), ("IRQ Level", ("IRQ",)), ("Load", ("Load",))):
            with self.case("circles", name=name):
                rects = sorted(list(self.circle_rect(n)) for n in names)
                self.assertEqual(sorted(b["extents"] for b in buttons if b["name"] == name), rects)
                held = name == "Base Address"
                for b in buttons:
                    if b["name"] == name:
                        self.assertEqual("checked" in b["states"], held, b["states"])
                        self.assertEqual("expanded" in b["states"], held, b["states"])

        # The address box by its name, and the switches for the address it holds.
        def bank_for(address):
            def find(tree):
                popup = self.popup_in(tree, "Base Address")
                find_one(popup, "text", "Base address (hex, 100 to 3F0)")
                return find_one(popup, "panel", "Address switches for " + address)
            return find
        bank = self.read("the switches for 200", bank_for("200"))
        switches = [c for c in bank["children"] if c["role"] == "check box"]
        self.assertEqual([s["name"] for s in switches], ["A%d" % line for line in range(3, 10)])
        on = self.switches_for(0x200)
        self.assertEqual(["ON" if "checked" in s["states"] else "OFF" for s in switches], on)
        self.assertEqual([s["description"] for s in switches], on)

        # A new address typed into the box: the switches follow.
        popup = self.popup("Base Address")
        self.display.click(popup.x + BASE_EDIT.x + BASE_EDIT.w // 2, popup.y + BASE_EDIT.y + BASE_EDIT.h // 2)
        self.display.key("End", *["BackSpace"] * 8)
        self.display.type("2F8")
        self.display.key("Return")
        bank = self.read("the switches for 2F8", bank_for("2F8"))
        switches = [c for c in bank["children"] if c["role"] == "check box"]
        self.assertEqual(["ON" if "checked" in s["states"] else "OFF" for s in switches], self.switches_for(0x2F8))

        # The termination circle, hovered and clicked: its popup is open, then held.
        self.hover("Load")
        load = self.popup("Load")
        self.read("the termination circle open",
                  lambda t: "expanded" in find_one(find_one(t, "panel", "Card"), "push button", "Load")["states"] or None)
        self.display.click(*rect_centre(self.circle_rect("Load")))
        self.read("the termination circle held",
                  lambda t: "checked" in find_one(find_one(t, "panel", "Card"), "push button", "Load")["states"] or None)

        # Its jumper clicked with the mouse: checked, and the list beside it follows.
        def jumper(closed):
            def find(tree):
                popup = self.popup_in(tree, "Load")
                box = find_one(popup, "check box", "Termination")
                return box if ("checked" in box["states"]) == closed else None
            return find
        self.read("the open termination jumper", jumper(False))
        self.display.click(load.x + LOAD_JUMPER[0] + 17, load.y + LOAD_JUMPER[1] + 9)
        self.read("the closed termination jumper", jumper(True))
        lists = find_all(self.popup_in(self.bus.tree(self.program.proc.pid), "Load"), "combo box")
        self.assertEqual([(c["labelled_by"], c["name"]) for c in lists], [(["Termination"], "120 ohm TRx+ to TRx-")])


if __name__ == "__main__":
    unittest.main()
