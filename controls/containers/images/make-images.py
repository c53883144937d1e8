#!/usr/bin/env python3
"""Draws the containers' own images in the themed controls' compressed alpha-stream format."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../basic/images'))
from importlib import import_module  # noqa: E402

base = import_module('make-images')


def nice_tab_cells():
    """Two 15 x 15 tab cells side by side: the active one white, the inactive one greyer; no bottom edge."""
    cells = []
    for top, bottom, border in (((0xFF, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF), (0x91, 0x9B, 0x9C)),
                                ((0xF4, 0xF3, 0xEE), (0xDC, 0xDA, 0xD0), (0xAC, 0xA8, 0x99))):
        box = base.rounded_box(15, 16, border, top, bottom)
        cells.append(box[:15])
    return [cells[0][y] + cells[1][y] for y in range(15)]


def wizard_keyline():
    """The header's 17 x 1 key line: a blue that pales towards the right, stretched under the header."""
    row = [base.mix((0x33, 0x66, 0xCC), (0xDD, 0xE6, 0xF5), x / 16) for x in range(17)]
    return [row]


def bmp32(w, h, px):
    """A 32-bit bitmap with its alpha channel, rows bottom-up."""
    data = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            r, g, b, a = px[y][x]
            data += bytes((b, g, r, a))
    head = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 32, 0, len(data), 2835, 2835, 0, 0)
    return head + info + data


def collapse_glyph(collapsed):
    """7 x 7: a dark triangle pointing down (expanded) or right (collapsed) on a clear ground."""
    px = [[(0, 0, 0, 0) for _ in range(7)] for _ in range(7)]
    ink = (0x40, 0x40, 0x40, 0xFF)
    for i in range(4):
        for j in range(i, 7 - i):
            if collapsed:
                px[j][i + 1] = ink
            else:
                px[i + 1][j] = ink
    return px


KEY = (0xFF, 0x00, 0xFF)


def glyph_cells(size, shapes, framed):
    """Cells side by side on the key colour; each shape is a set of (x, y) ink points, drawn dark, or blue
    in the hot cells (odd positions)."""
    w = size * len(shapes)
    px = [[KEY for _ in range(w)] for _ in range(size)]
    for i, points in enumerate(shapes):
        ink = (0x1F, 0x5F, 0xBF) if i % 2 else (0x40, 0x40, 0x40)
        x0 = i * size
        if framed:
            for t in range(size):
                for (x, y) in ((t, 0), (t, size - 1), (0, t), (size - 1, t)):
                    # Rounded corners keep the key colour, which the button reads from the lower left.
                    if x in (0, size - 1) and y in (0, size - 1):
                        continue
                    px[y][x0 + x] = (0x80, 0x80, 0x80)
            for y in range(1, size - 1):
                for x in range(1, size - 1):
                    px[y][x0 + x] = (0xFF, 0xFF, 0xFF)
        for (x, y) in points:
            px[y][x0 + x] = ink
    return px


def chevron(size, direction):
    """An arrow head of two strokes in a size x size cell: 'up', 'down', 'left' or 'right'."""
    points = set()
    mid = (size - 1) // 2
    for i in range(4):
        for t in (0, 1):
            a, b = mid - 3 + i, 2 + i + t if direction in ('down', 'right') else 5 - i + t
            c = mid + 3 - i
            for u in (a, c):
                if 0 <= u < size and 0 <= b < size:
                    points.add((u, b) if direction in ('up', 'down') else (b, u))
    return points


def cross(size, inset):
    points = set()
    for i in range(inset, size - inset):
        points.add((i, i))
        points.add((size - 1 - i, i))
    return points


def plus_minus(size, plus):
    mid = size // 2
    points = {(x, mid) for x in range(2, size - 2)}
    if plus:
        points |= {(mid, y) for y in range(2, size - 2)}
    return points


def strip(w, h, cells, points_of):
    """cells frames of w x h side by side on the key colour; the second (hot) one in blue."""
    px = [[KEY for _ in range(w * cells)] for _ in range(h)]
    for i in range(cells):
        ink = (0x1F, 0x5F, 0xBF) if i % 2 else (0x40, 0x40, 0x40)
        for (x, y) in points_of(w, h):
            px[y][i * w + x] = ink
    return px


def arrow_rows(w, h, up, rows):
    """A flat arrow head of `rows` rows, pointing up or down, in a w x h cell (bottom-left pixel kept clear)."""
    points = set()
    mid = (w - 1) / 2
    top = (h - rows) // 2
    for r in range(rows):
        half = r if up else rows - 1 - r
        for x in range(w):
            if abs(x - mid) <= half + 0.5:
                points.add((x, top + r))
    return points


def main():
    out = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(out, 'TXPNICETABSETTAB.img'), 'wb') as f:
        f.write(base.alpha_stream(30, 15, nice_tab_cells()))
    with open(os.path.join(out, 'WIZARD_KEYLINE.bmp'), 'wb') as f:
        f.write(base.bmp24(17, 1, wizard_keyline()))
    glyphs = {
        # expand button: normal, hot (collapsed: arrow to open), inverted, inverted hot (expanded: arrow to close)
        'XPCOLLAPSEEXPAND': glyph_cells(8, [chevron(8, 'down')] * 2 + [chevron(8, 'up')] * 2, False),
        'XPCOLLAPSEEXPANDHORZ': glyph_cells(8, [chevron(8, 'right')] * 2 + [chevron(8, 'left')] * 2, False),
        'XPCOLLAPSECLOSE': glyph_cells(8, [cross(8, 1)] * 2, False),
        'XPBUTTONPLUSMINUS': glyph_cells(9, [plus_minus(9, True)] * 2 + [plus_minus(9, False)] * 2, True),
        'XPBUTTONCLOSE': glyph_cells(9, [cross(9, 2)] * 2, True),
    }
    glyphs['XPCOLLAPSESECTION'] = strip(9, 6, 2, lambda w, h: arrow_rows(w, h, True, 4))
    glyphs['XPEXPANDSECTION'] = strip(9, 5, 2, lambda w, h: arrow_rows(w, h, False, 4))
    glyphs['XPEXPANDSECTIONS'] = strip(
        9, 7, 2, lambda w, h: arrow_rows(w, 3, False, 3) | {(x, y + 3) for (x, y) in arrow_rows(w, 3, False, 3)})
    for name, px in glyphs.items():
        with open(os.path.join(out, name + '.bmp'), 'wb') as f:
            f.write(base.bmp24(len(px[0]), len(px), px))
    for index in (0, 1):
        with open(os.path.join(out, 'COLLAPSEGLYPH%d.bmp' % index), 'wb') as f:
            f.write(bmp32(7, 7, collapse_glyph(index == 1)))


if __name__ == '__main__':
    main()
