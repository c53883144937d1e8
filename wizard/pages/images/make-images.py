#!/usr/bin/env python3
"""Draws the feature tree's four check-state images and the status line's two glyphs (a warning sign and the
download manager's arrow) as 16 x 16 PNG files with alpha, and at 32 x 32 (_x2) for large fonts."""
import os
import struct
import zlib

SIZE = 16
SCALE = 4  # supersampling for smooth edges


def png(path, pixels):
    size = len(pixels)
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)
    raw = b''.join(b'\x00' + bytes(c for px in row for c in px) for row in pixels)
    data = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))
    with open(path, 'wb') as f:
        f.write(data)


def inside_box(x, y, left, top, right, bottom, radius):
    if x < left or x > right or y < top or y > bottom:
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def near_segment(x, y, a, b, width):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    px, py = ax + t * dx, ay + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2


def draw(layers, factor=1):
    """Each layer: (test(x, y) on a 16-unit grid, (r, g, b, a)); later layers cover earlier ones. The picture
    has `factor` pixels per unit."""
    rows = []
    for py in range(SIZE * factor):
        row = []
        for px in range(SIZE * factor):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SCALE):
                for sx in range(SCALE):
                    x, y = (px + (sx + 0.5) / SCALE) / factor, (py + (sy + 0.5) / SCALE) / factor
                    colour = (0, 0, 0, 0)
                    for test, c in layers:
                        if test(x, y):
                            colour = c
                    a = colour[3] / 255.0
                    for i in range(3):
                        acc[i] += colour[i] * a
                    acc[3] += a
            n = SCALE * SCALE
            alpha = acc[3] / n
            rgb = [int(round(acc[i] / acc[3])) if acc[3] else 0 for i in range(3)]
            row.append((rgb[0], rgb[1], rgb[2], int(round(alpha * 255))))
        rows.append(row)
    return rows


def box(fill, border):
    return [(lambda x, y: inside_box(x, y, 1.5, 1.5, 14.5, 14.5, 2.5), border),
            (lambda x, y: inside_box(x, y, 2.7, 2.7, 13.3, 13.3, 1.5), fill)]


def ringed_box(fill, border):
    """The box with a dark ring around its light border, so its edge shows on a light tree as on a dark one."""
    return [(lambda x, y: inside_box(x, y, 0.5, 0.5, 15.5, 15.5, 3.0), RING),
            (lambda x, y: inside_box(x, y, 1.7, 1.7, 14.3, 14.3, 2.3), border),
            (lambda x, y: inside_box(x, y, 2.9, 2.9, 13.1, 13.1, 1.5), fill)]


def check(colour):
    return [(lambda x, y: near_segment(x, y, (4.3, 8.2), (6.8, 10.8), 2.0) or
             near_segment(x, y, (6.8, 10.8), (11.8, 5.0), 2.0), colour)]


WHITE = (0xF0, 0xF0, 0xF0, 0xFF)
EMPTY = (0x20, 0x20, 0x20, 0xC0)
GREY = (0x90, 0x90, 0x90, 0xFF)
RING = (0x50, 0x50, 0x50, 0xFF)
CLEAR = (0, 0, 0, 0)
def triangle(x, y, top, bottom, half):
    """Inside the upright triangle whose apex is at (8, top) and whose base of half-width `half` is at bottom."""
    if y < top or y > bottom:
        return False
    return abs(x - 8) <= half * (y - top) / (bottom - top)


AMBER = (0xF2, 0xB7, 0x05, 0xFF)
DARK = (0x20, 0x20, 0x20, 0xFF)
BLUE = (0x3A, 0x9B, 0xF0, 0xFF)
WARNING = [(lambda x, y: triangle(x, y, 1.0, 15.0, 7.5), AMBER),
           (lambda x, y: inside_box(x, y, 7.1, 5.5, 8.9, 10.8, 0.9), DARK),
           (lambda x, y: (x - 8) ** 2 + (y - 12.8) ** 2 <= 1.05 ** 2, DARK)]
DOWNLOADER = [(lambda x, y: (x - 8) ** 2 + (y - 8) ** 2 <= 7.3 ** 2, BLUE),
              (lambda x, y: inside_box(x, y, 7.0, 3.5, 9.0, 9.0, 0.5), WHITE),
              (lambda x, y: 8.0 <= y <= 12.0 and abs(x - 8) <= (12.0 - y) * 1.0, WHITE)]

IMAGES = {
    # An empty box is clear inside, so it reads empty on the tree's face whichever it is; the marked ones keep
    # their dark inside, where the white mark shows on a light tree too.
    'TREE_CHECK_FALSE': ringed_box(CLEAR, WHITE),
    'TREE_CHECK_TRUE': ringed_box(EMPTY, WHITE) + check(WHITE),
    'TREE_CHECK_PARTIAL': ringed_box(EMPTY, WHITE) + [(lambda x, y: inside_box(x, y, 5, 5, 11, 11, 1), WHITE)],
    'TREE_CHECK_GRAYED': box((0x40, 0x40, 0x40, 0xC0), GREY) + check(GREY),
    'WARNING_ICON': WARNING,
    'DOWNLOADER_SMALL': DOWNLOADER,
}


def main():
    # Files are named by the state they draw; the resource names are the tree's.
    out = os.path.dirname(os.path.abspath(__file__))
    for name, layers in IMAGES.items():
        png(os.path.join(out, name + '.png'), draw(layers))
        png(os.path.join(out, name + '_x2.png'), draw(layers, 2))


if __name__ == '__main__':
    main()
