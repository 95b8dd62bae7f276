"""The committed artwork is what tools/make_artwork.py makes, the card's larger
pictures show the same card as the picture at 100 %, and the scalable icon, drawn by
an SVG renderer, shows the same pixels as the PNG icons."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
RESOURCES = os.path.join(ROOT, "resources")
ICONS = os.path.join(RESOURCES, "icons", "hicolor")
# The script draws the card three times, at 100 %, 200 % and 300 %.
TIMEOUT = 240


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


def bmp24_rows(path):
    """The width, height and rows (top row first, three bytes a pixel) of a 24-bit BMP."""
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits = struct.unpack_from("<H", data, 28)[0]
    assert bits == 24, "%s: %d bits a pixel" % (path, bits)
    stride = (width * 3 + 3) & ~3
    rows = [data[offset + (height - 1 - y) * stride:][:width * 3] for y in range(height)]
    return width, height, rows


def block_means(rows, width, height, block):
    """The mean blue, green and red of each block x block square, row by row."""
    means = []
    for by in range(height // block):
        for bx in range(width // block):
            sums = [0, 0, 0]
            for row in rows[by * block:(by + 1) * block]:
                for c in range(3):
                    sums[c] += sum(row[bx * block * 3 + c:(bx + 1) * block * 3:3])
            means.append([v / (block * block) for v in sums])
    return means


class Artwork(unittest.TestCase):
    def test_committed_files_are_what_the_script_makes(self):
        result = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "make_artwork.py"), "--check"],
                                capture_output=True, text=True, timeout=TIMEOUT)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_larger_cards_show_the_same_drawing(self):
        # Each larger picture is the card drawn from the same geometry at more pixels:
        # averaged over squares of 8 x 8 pixels of the card at 100 %, it looks the same
        # within the noise and softening that each picture has of its own. A part drawn
        # at the wrong place or size changes some square by far more.
        width, height, rows = bmp24_rows(os.path.join(RESOURCES, "card.bmp"))
        self.assertEqual((width, height), (600, 362))
        plain = block_means(rows, width, height, 8)
        for scale in (2, 3):
            with self.subTest(scale=scale):
                w, h, larger = bmp24_rows(os.path.join(RESOURCES, "card@%dx.bmp" % scale))
                self.assertEqual((w, h), (600 * scale, 362 * scale))
                means = block_means(larger, w, h, 8 * scale)
                worst = max(max(abs(a - b) for a, b in zip(p, q)) for p, q in zip(plain, means))
                self.assertLess(worst, 8.0)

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
