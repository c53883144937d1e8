#!/usr/bin/env python3
"""Draws the containers' own images in the themed controls' compressed alpha-stream format."""
import os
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


def main():
    out = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(out, 'TXPNICETABSETTAB.img'), 'wb') as f:
        f.write(base.alpha_stream(30, 15, nice_tab_cells()))
    with open(os.path.join(out, 'WIZARD_KEYLINE.bmp'), 'wb') as f:
        f.write(base.bmp24(17, 1, wizard_keyline()))


if __name__ == '__main__':
    main()
