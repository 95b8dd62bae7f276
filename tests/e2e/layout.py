"""What the program's windows look like, as the tests expect to find them: the card
picture and its highlight circles, ways off the board that cross no circle, the
colours of the drawings, the windows' titles and the Settings menu's entries, and
where the popups' panels and controls are laid out.
"""

import os

from display import Rect
from processes import SOURCE_ROOT

CARD_PICTURE = os.path.join(SOURCE_ROOT, "resources", "card.bmp")

BOARD_SIZE = (600, 362)
# Highlight circles on the card picture: name -> (x, y, w, h) in picture pixels.
CIRCLES = {
    "BaseA": (120, 50, 48, 23),
    "IRQ": (5, 181, 60, 84),
    "Load": (452, 204, 69, 17),
    "BaseB": (120, 114, 48, 23),
    "BaseC": (120, 178, 48, 23),
    "BaseD": (120, 242, 48, 23),
}
# Ways off the board from each circle's middle, in board pixels: around the other
# circles and clear of the places where the popups open (the base-address popup left
# of the base column, the IRQ popup from x 193, the termination popup above its circle).
EXIT_PATHS = {
    "BaseA": [(144, -40)],
    "BaseB": [(180, 125), (180, -40)],
    "BaseC": [(180, 189), (180, 400)],
    "BaseD": [(144, 400)],
    "IRQ": [(-40, 223)],
    "Load": [(486, 400)],
}
NORMAL_ALPHA = 0.5
YELLOW = (255, 255, 0)
MAROON = (128, 0, 0)
GREY = (128, 128, 128)
KNOB = (255, 255, 255)
SLOT = GREY

HELP = "Instructions for Settings utility"
# The Settings menu's entries, in menu order; each opens the popup of that title.
SETTINGS_ENTRIES = ("Base Address", "IRQ Level", "Load")
# Size of each group's settings panel, which fills the top of its popup.
PANELS = {"Base Address": (161, 116), "IRQ Level": (177, 238), "Load": (233, 70)}
# Where the panels and the board are laid out in the main window's client area
# before the board centres itself.
PANELS_AT = {"Base Address": (78, 88), "IRQ Level": (360, 171), "Load": (581, 159)}
BOARD_DESIGN_AT = (166, 122)
MEMO_HEIGHT = 58
BUTTON_SIZE = (58, 25)
STATUS_HEIGHT = 19
# Controls on the panels, as offsets from the popup's client corner.
BASE_EDIT = Rect(60, 8, 41, 21)
SWITCHES_AT = (32, 32)
# The switch bank's figures (102 x 61, seven switches, labels 11 pixels high): gap before
# the first switch, pitch, slot width, knob length, and where the slots begin and end.
SWITCH_FIGURES = {"G": 3, "P": 14, "SW": 12, "K": 9, "SlotTop": 13, "SlotBottom": 35}
IRQ_LIST = Rect(12, 21, 61, 21)
IRQ_JUMPERS = [(80, 18 * (k - 1)) for k in range(1, 12)]
IRQ_ENTRIES = ("None", "IRQ2", "IRQ3", "IRQ4", "IRQ5", "IRQ6", "IRQ7", "IRQ10", "IRQ11", "IRQ12", "IRQ14", "IRQ15")
LOAD_LIST = Rect(9, 21, 112, 21)
LOAD_JUMPER = (162, 19)
