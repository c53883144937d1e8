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


def main():
    out = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(out, 'TXPNICETABSETTAB.img'), 'wb') as f:
        f.write(base.alpha_stream(30, 15, nice_tab_cells()))
    with open(os.path.join(out, 'WIZARD_KEYLINE.bmp'), 'wb') as f:
        f.write(base.bmp24(17, 1, wizard_keyline()))
    for index in (0, 1):
        with open(os.path.join(out, 'COLLAPSEGLYPH%d.bmp' % index), 'wb') as f:
            f.write(bmp32(7, 7, collapse_glyph(index == 1)))


if __name__ == '__main__':
    main()
