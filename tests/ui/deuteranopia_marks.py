"""Which practice mark a screenshot of the window shows over a cell, as a pupil
without green cones sees it: every pixel goes through Machado, Oliveira and
Fernandes' (2009) matrix for deuteranopia of full severity, on linear RGB; then a
mark counts as seen where its outline stands out from its ink by a contrast of at
least 3:1 (WCAG), pixel for pixel of its mask. Prints "tick", "cross" or "none".

    python3 deuteranopia_marks.py MASKS_HEADER SCREENSHOT SCALE LEFT TOP [SIMULATED]

MASKS_HEADER is the source that holds the masks (kTickMask, kCrossMask); SCREENSHOT
a binary portable pixmap (PPM, as Qt writes it), read quickly; LEFT, TOP
the mask's corner in picture pixels, whose pixel p the screenshot shows at device
pixel ceil(p * SCALE). SIMULATED, if given, receives the whole screenshot as the
pupil sees it, as a PNG file. Nothing but the standard library."""

import math
import re
import struct
import sys
import zlib

MACHADO_DEUTERANOPIA = (
    (0.367322, 0.860646, -0.227968),
    (0.280085, 0.672501, 0.047413),
    (-0.011820, 0.042940, 0.968881),
)


def read_masks(header):
    text = open(header, encoding="utf-8").read()
    masks = {}
    for name, key in (("tick", "kTickMask"), ("cross", "kCrossMask")):
        body = re.search(key + r"\s*=\s*\{(.*?)\};", text, re.S).group(1)
        masks[name] = re.findall(r'"([ oX]*)"', body)
    return masks


class Pixmap:
    """A binary portable pixmap (P6) of 8 bits a channel."""

    def __init__(self, path):
        data = open(path, "rb").read()
        fields = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
        if fields is None:
            sys.exit(f"{path} is no 8-bit binary pixmap")
        self.width, self.height = int(fields.group(1)), int(fields.group(2))
        self.pixels = data[fields.end():]

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.pixels[at:at + 3])

    def rows(self):
        return [[self.pixel(x, y) for x in range(self.width)] for y in range(self.height)]


def write_png(path, rows):
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def linear(channel):
    c = channel / 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def encoded(c):
    c = min(max(c, 0.0), 1.0)
    return round(255 * (12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055))


def as_deuteranope(pixel, cache={}):
    if pixel not in cache:
        rgb = [linear(c) for c in pixel]
        cache[pixel] = tuple(min(max(sum(m * c for m, c in zip(row, rgb)), 0.0), 1.0)
                             for row in MACHADO_DEUTERANOPIA)
    return cache[pixel]


def luminance(linear_rgb):
    r, g, b = linear_rgb
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    return (max(a, b) + 0.05) / (min(a, b) + 0.05)


def seen(mask, shot, scale, left, top):
    """True where the mask's outline stands out from its ink by 3:1 at every pixel."""
    ink, outline = [], []
    for y, line in enumerate(mask):
        for x, kind in enumerate(line):
            if kind == " ":
                continue
            device = shot.pixel(math.ceil((left + x) * scale), math.ceil((top + y) * scale))
            (ink if kind == "X" else outline).append(luminance(as_deuteranope(device)))
    return contrast(min(outline), max(ink)) >= 3 and max(ink) < min(outline)


def main():
    header, screenshot, scale, left, top = sys.argv[1:6]
    masks = read_masks(header)
    shot = Pixmap(screenshot)
    scale, left, top = float(scale), int(left), int(top)
    found = [name for name, mask in masks.items() if seen(mask, shot, scale, left, top)]
    print(found[0] if len(found) == 1 else "none")
    if len(sys.argv) > 6:
        write_png(sys.argv[6], [[tuple(encoded(c) for c in as_deuteranope(p)) for p in row]
                                for row in shot.rows()])


main()
