"""The committed artwork is what tools/make_artwork.py makes, and the scalable icon,
drawn by an SVG renderer, shows the same pixels as the PNG icons."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ICONS = os.path.join(ROOT, "resources", "icons", "hicolor")
TIMEOUT = 120


def rgba_pixels(png):
    """The picture's pixels as bytes, four per pixel, with every fully transparent
    pixel made (0, 0, 0, 0): such a pixel's colour is not part of the drawing."""
    data = subprocess.run(["convert", png, "-depth", "8", "rgba:-"], check=True,
                          capture_output=True, timeout=TIMEOUT).stdout
    pixels = bytearray(data)
    for i in range(0, len(pixels), 4):
        if pixels[i + 3] == 0:
            pixels[i:i + 4] = b"\0\0\0\0"
    return bytes(pixels)


class Artwork(unittest.TestCase):
    def test_committed_files_are_what_the_script_makes(self):
        result = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "make_artwork.py"), "--check"],
                                capture_output=True, text=True, timeout=TIMEOUT)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_scalable_icon_draws_the_pixels_of_the_png_icons(self):
        for tool in ("rsvg-convert", "convert"):
            if shutil.which(tool) is None:
                self.fail("%s is missing (scripts/install-deps.sh installs it)" % tool)
        svg = os.path.join(ICONS, "scalable", "apps", "srx8t-settings.svg")
        # Sizes that are whole multiples of the 32-pixel drawing have exact pixels.
        for size in (32, 64, 256):
            with self.subTest(size=size), tempfile.TemporaryDirectory() as folder:
                drawn = os.path.join(folder, "drawn.png")
                subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), svg, "-o", drawn],
                               check=True, timeout=TIMEOUT)
                png = os.path.join(ICONS, "%dx%d" % (size, size), "apps", "srx8t-settings.png")
                self.assertEqual(rgba_pixels(drawn), rgba_pixels(png))


if __name__ == "__main__":
    unittest.main()
