"""Pictures read back from the screen and from files, and the arithmetic the
program's drawings follow, so that tests can work out the pixels they expect.

A Picture is RGB with 8 bits per channel, read from a binary PPM (what import writes
for a screenshot) or an uncompressed 24-bit BMP (the card picture). The circles' tint
is worked out as the board draws it: a pixel's radius in its circle, how strongly the
ring tints at that radius, and the tinted colour, rounded as the drawing rounds.
"""

import math
import struct

from processes import HarnessError


class Picture:
    """An RGB picture with 8 bits per channel, read from a PPM or BMP file."""

    def __init__(self, width, height, rows_rgb):
        self.width = width
        self.height = height
        self._data = rows_rgb  # bytes, top row first, 3 bytes per pixel

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError("pixel (%d, %d) outside %dx%d picture" % (x, y, self.width, self.height))
        o = (y * self.width + x) * 3
        return tuple(self._data[o:o + 3])

    def row(self, x, y, width):
        """The raw RGB bytes of width pixels of row y from column x."""
        o = (y * self.width + x) * 3
        return self._data[o:o + width * 3]

    @classmethod
    def from_ppm(cls, data):
        # P6: magic, width, height, maximum value, each separated by white space
        # (comments are allowed between them), then one white-space byte and the pixels.
        fields = []
        pos = 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                while data[pos:pos + 1] not in (b"\n", b""):
                    pos += 1
                continue
            start = pos
            while pos < len(data) and not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        if fields[0] != b"P6":
            raise HarnessError("screenshot is not a binary PPM (magic %r)" % fields[0])
        width, height, maxval = int(fields[1]), int(fields[2]), int(fields[3])
        if maxval != 255:
            raise HarnessError("screenshot has %d levels per channel, expected 256" % (maxval + 1))
        pixels = data[pos + 1:pos + 1 + width * height * 3]
        if len(pixels) != width * height * 3:
            raise HarnessError("screenshot is truncated")
        return cls(width, height, pixels)

    @classmethod
    def from_bmp(cls, path):
        with open(path, "rb") as f:
            data = f.read()
        if data[:2] != b"BM":
            raise HarnessError("%s is not a BMP file" % path)
        offset = struct.unpack_from("<I", data, 10)[0]
        width, height = struct.unpack_from("<ii", data, 18)
        bits, compression = struct.unpack_from("<HI", data, 28)
        if bits != 24 or compression != 0:
            raise HarnessError("%s: expected an uncompressed 24-bit BMP" % path)
        bottom_up = height > 0
        height = abs(height)
        stride = (width * 3 + 3) & ~3
        rows = []
        for y in range(height):
            row = height - 1 - y if bottom_up else y
            line = data[offset + row * stride:offset + row * stride + width * 3]
            # BMP stores blue, green, red.
            rgb = bytearray(width * 3)
            rgb[0::3] = line[2::3]
            rgb[1::3] = line[1::3]
            rgb[2::3] = line[0::3]
            rows.append(bytes(rgb))
        return cls(width, height, b"".join(rows))


def ellipse_radius(x, y, w, h):
    """Radius of a pixel of a circle's box in the circle's own units: below 1 is inside."""
    u = x * 2.0 / (w - 1) - 1.0
    v = y * 2.0 / (h - 1) - 1.0
    return math.sqrt(u * u + v * v)


def tint_strength(r):
    """How strongly the ring tints a pixel at radius r: 0.16 in the disc, 1 on the ring line."""
    if r >= 1.0:
        return 0.0
    if r * r < 0.5929:
        return 0.16
    return 1.0 - abs(r - 0.875) * 8.0


def tinted(base, colour, k):
    # Python's round() takes halves to the even neighbour, as the drawing does.
    return tuple(int(round(b * (1.0 - k) + c * k)) for b, c in zip(base, colour))


def device_edge(v, scale):
    """Where logical pixel edge v lands on a display at scale, in device pixels: rounded
    once, halves upward, as the program rounds every edge."""
    return int(math.floor(v * scale + 0.5))


def _shares(d, dest_size, source_size):
    """The source pixels under destination pixel d and the length of each one's share,
    in units of 1 / dest_size of a source pixel."""
    lo, hi = d * source_size, (d + 1) * source_size
    shares = []
    s = lo // dest_size
    while s * dest_size < hi:
        length = min(hi, (s + 1) * dest_size) - max(lo, s * dest_size)
        if length > 0:
            shares.append((s, length))
        s += 1
    return shares


class SmoothlyScaled:
    """A picture scaled smoothly to width x height as the program scales its pictures:
    each pixel the average of the source pixels under it, weighted by the area each
    covers, rounded to the nearest value (halves upward). Pixels are worked out when
    asked for."""

    def __init__(self, source, width, height):
        self.source = source
        self.width = width
        self.height = height

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError("pixel (%d, %d) outside %dx%d picture" % (x, y, self.width, self.height))
        whole = self.source.width * self.source.height
        totals = [0, 0, 0]
        for sy, ly in _shares(y, self.height, self.source.height):
            for sx, lx in _shares(x, self.width, self.source.width):
                p = self.source.pixel(sx, sy)
                for c in range(3):
                    totals[c] += p[c] * ly * lx
        return tuple((t + whole // 2) // whole for t in totals)
