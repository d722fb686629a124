#!/usr/bin/env python3
"""The Zelvora application icon: a turtle seen from above, drawn in the
16-colour Windows palette on a 32 x 32 grid.

This script is the one source of the picture. It writes PNG files at any
size, scaled from the grid by nearest neighbour, a scalable SVG of the same
pixels for the desktops that draw icons at any size, and the Windows icon:
the same pictures at the sizes Windows asks for (ICO_SIZES), 32 bits per
pixel with their transparency masks, the largest as PNG as Windows Vista
and later read it. The output is the same byte for byte on every run.

  zelvora_icon.py --ico zelvora.ico
  zelvora_icon.py --png zelvora.png --size 48
  zelvora_icon.py --svg zelvora.svg
"""

import argparse
import math
import os
import struct
import sys
import zlib

SIZE = 32

# The sizes of the Windows icon: the small and large icons at 100 % to 200 %
# of the system's scale, and the one that Explorer shows for large views.
ICO_SIZES = (16, 20, 24, 32, 40, 48, 64, 256)
# From this size up, the icon's image is a PNG file.
ICO_PNG_FROM = 256

# The 16 colours of the classic Windows palette, as (red, green, blue).
PALETTE = (
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00),
    (0x80, 0x80, 0x00), (0x00, 0x00, 0x80), (0x80, 0x00, 0x80),
    (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0), (0x80, 0x80, 0x80),
    (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF),
    (0xFF, 0xFF, 0xFF),
)
BLACK, GREEN, OLIVE, LIME, YELLOW, WHITE = 0, 2, 3, 10, 11, 15
TRANSPARENT = None

# Shapes from the bottom up: the legs and tail, then the head, then the
# shell. Each is a test on the centre of a pixel.
SHELL_CENTRE = (15.5, 17.0)


def _in_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def _shape_at(x, y):
    """The topmost shape under the pixel centre (x, y), or None."""
    sx, sy = SHELL_CENTRE
    if _in_ellipse(x, y, sx, sy, 10.6, 11.6):
        return "shell"
    if _in_ellipse(x, y, 15.5, 3.7, 3.6, 3.5):
        return "head"
    for lx, ly in ((6.2, 9.0), (24.8, 9.0), (6.6, 25.6), (24.4, 25.6)):
        if _in_ellipse(x, y, lx, ly, 3.6, 3.0):
            return "leg"
    if 27.0 <= y <= 31.5 and abs(x - 15.5) <= (31.5 - y) * 0.7:
        return "tail"
    return None


def _shell_colour(x, y):
    """The shell's plates: a central hexagon, spokes to the rim, and a lighter
    plate inside each cell."""
    dx, dy = x - SHELL_CENTRE[0], (y - SHELL_CENTRE[1]) * 0.92
    hexagon = max(abs(dx) * 0.866 + abs(dy) * 0.5, abs(dy))
    if 4.4 <= hexagon <= 5.4:
        return OLIVE
    if hexagon > 5.4:
        angle = math.degrees(math.atan2(dy, dx)) % 60.0
        along = math.hypot(dx, dy)
        if min(angle, 60.0 - angle) * math.pi / 180.0 * along < 0.55:
            return OLIVE
        return GREEN if hexagon > 8.2 else LIME
    return LIME if hexagon < 3.2 else GREEN


def _colour_at(x, y, shape):
    if shape == "shell":
        return _shell_colour(x, y)
    if shape == "head":
        return BLACK if (x, y) in ((13.5, 3.5), (17.5, 3.5)) else LIME
    return GREEN if shape == "tail" else LIME


def pixels():
    """The picture: SIZE rows of SIZE palette indexes (None: transparent).
    A pixel whose shape meets the background or a shape below it is drawn
    as outline."""
    order = (None, "tail", "leg", "head", "shell")
    shapes = [[_shape_at(c + 0.5, r + 0.5) for c in range(SIZE)]
              for r in range(SIZE)]
    grid = []
    for r in range(SIZE):
        row = []
        for c in range(SIZE):
            shape = shapes[r][c]
            if shape is None:
                row.append(TRANSPARENT)
                continue
            outline = False
            for dr, dc in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                nr, nc = r + dr, c + dc
                other = (shapes[nr][nc]
                         if 0 <= nr < SIZE and 0 <= nc < SIZE else None)
                if order.index(other) < order.index(shape):
                    outline = True
            row.append(BLACK if outline else _colour_at(c + 0.5, r + 0.5,
                                                        shape))
        grid.append(row)
    return grid


def _scaled(grid, size):
    """The grid at size x size pixels, by nearest neighbour: the rule of
    every picture of the icon."""
    return [[grid[y * SIZE // size][x * SIZE // size] for x in range(size)]
            for y in range(size)]


def _bitmap_image(grid, size):
    """One icon image as Windows stores it: a BITMAPINFOHEADER of double
    height, BGRA pixels bottom-up, then the 1-bit mask in rows of whole
    DWORDs (set where the picture is transparent)."""
    picture = _scaled(grid, size)
    and_row = ((size + 31) // 32) * 4
    image = bytearray(struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32,
                                  0, (size * 4 + and_row) * size, 0, 0, 0, 0))
    for row in reversed(picture):
        for index in row:
            if index is TRANSPARENT:
                image += bytes(4)
            else:
                red, green, blue = PALETTE[index]
                image += bytes((blue, green, red, 0xFF))
    for row in reversed(picture):
        line = bytearray(and_row)
        for c, index in enumerate(row):
            if index is TRANSPARENT:
                line[c // 8] |= 0x80 >> (c % 8)
        image += line
    return bytes(image)


def ico_bytes(grid):
    """A .ico file with one image for each of ICO_SIZES, smallest first."""
    images = [png_bytes(grid, size) if size >= ICO_PNG_FROM
              else _bitmap_image(grid, size) for size in ICO_SIZES]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = b""
    for size, image in zip(ICO_SIZES, images):
        # A width or height of 256 is written as 0.
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1,
                               32, len(image), offset)
        offset += len(image)
    return header + entries + b"".join(images)


def png_bytes(grid, size):
    """An RGBA PNG of size x size pixels, scaled by nearest neighbour."""
    raw = bytearray()
    for row in _scaled(grid, size):
        raw.append(0)  # no filter
        for index in row:
            raw += (bytes((0, 0, 0, 0)) if index is TRANSPARENT
                    else bytes(PALETTE[index]) + b"\xff")

    def chunk(kind, data):
        body = kind + data
        return (struct.pack(">I", len(data)) + body +
                struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def svg_bytes(grid):
    """An SVG of the grid: one square a pixel, runs of a colour along a row
    joined into one rectangle, drawn without smoothing so that it keeps the
    hard edges of the PNG files at any size."""
    rects = []
    for y, row in enumerate(grid):
        x = 0
        while x < SIZE:
            index = row[x]
            end = x + 1
            while end < SIZE and row[end] == index:
                end += 1
            if index is not TRANSPARENT:
                rects.append('<rect x="%d" y="%d" width="%d" height="1" '
                             'fill="#%02x%02x%02x"/>' %
                             ((x, y, end - x) + PALETTE[index]))
            x = end
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d" shape-rendering="crispEdges">\n%s\n</svg>\n'
            % (SIZE, SIZE, SIZE, SIZE, "\n".join(rects))).encode("ascii")


def _write(path, data):
    directory = os.path.dirname(path)
    if directory:
        os.makedirs(directory, exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ico", help="write the Windows icon here")
    parser.add_argument("--png", help="write one PNG here (see --size)")
    parser.add_argument("--size", type=int, default=SIZE,
                        help="edge of the --png picture in pixels")
    parser.add_argument("--svg", help="write the scalable picture here")
    args = parser.parse_args(argv)
    if not (args.ico or args.png or args.svg):
        parser.error("nothing to write: give --ico, --png or --svg")
    if args.size < 1:
        parser.error("--size must be positive")
    grid = pixels()
    if args.ico:
        _write(args.ico, ico_bytes(grid))
    if args.png:
        _write(args.png, png_bytes(grid, args.size))
    if args.svg:
        _write(args.svg, svg_bytes(grid))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
