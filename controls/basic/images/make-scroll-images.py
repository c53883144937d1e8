#!/usr/bin/env python3
"""Draws the scroll bar's own-look images: arrow button faces, arrow glyphs, shafts, thumbs and grippers
(four states each, stacked: normal, hot, pressed, disabled) as 24-bit bitmap files, and the classic
page-area checker as an alpha image. Glyph and gripper cells key on their top-left pixel."""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
module_source = importlib.util.spec_from_file_location('make_images', os.path.join(HERE, 'make-images.py'))
base = importlib.util.module_from_spec(module_source)
module_source.loader.exec_module(base)

KEY = (255, 0, 255)
# Per state: border, top fill, bottom fill, glyph ink.
LOOKS = [((0xC3, 0xD3, 0xFD), (0xF3, 0xF6, 0xFE), (0xC8, 0xD6, 0xFB), (0x4D, 0x61, 0x85)),
         ((0x9E, 0xB8, 0xF9), (0xFD, 0xFE, 0xFF), (0xD6, 0xE4, 0xFE), (0x2C, 0x4B, 0x86)),
         ((0x83, 0x9F, 0xEC), (0xB0, 0xC6, 0xF5), (0xC9, 0xDA, 0xFB), (0x1E, 0x38, 0x6B)),
         ((0xE8, 0xE8, 0xE8), (0xF7, 0xF7, 0xF7), (0xEE, 0xEE, 0xEE), (0xC0, 0xC0, 0xC0))]
SHAFTS = [(0xF3, 0xF1, 0xEC), (0xEC, 0xEA, 0xE4), (0xD8, 0xD5, 0xCC), (0xF7, 0xF7, 0xF7)]


def face(w, h, look):
    border, top, bottom, _ = look
    box = base.rounded_box(w, h, border, top, bottom)
    return [[(p[0], p[1], p[2]) if p[3] else (0xFF, 0xFF, 0xFF) for p in row] for row in box]


def arrows():
    rows = []
    for look in LOOKS:
        rows += face(17, 17, look)
    return rows


def arrow_glyph(direction, ink):
    px = [[KEY] * 9 for _ in range(9)]
    for i in range(4):
        for j in range(i, 9 - i):
            # i: distance from the tip's base row; the tip points towards direction.
            row = 6 - i
            if direction == 'up':
                px[row - 1][j] = ink
            elif direction == 'down':
                px[8 - row + 1][j] = ink
            elif direction == 'left':
                px[j][row - 1] = ink
            else:
                px[j][8 - row + 1] = ink
    return px


def arrow_glyphs():
    rows = []
    for direction in ('up', 'down', 'left', 'right'):
        for look in LOOKS:
            rows += arrow_glyph(direction, look[3])
    return rows


def shaft(vertical):
    rows = []
    for color in SHAFTS:
        edge = base.mix(color, (0xFF, 0xFF, 0xFF), 0.5)
        for y in range(17):
            rows.append([edge if (x if vertical else y) in (0, 16) else color for x in range(17)])
    return rows


def thumb(w, h):
    rows = []
    for look in LOOKS:
        rows += face(w, h, look)
    return rows


def gripper(vertical):
    rows = []
    for look in LOOKS:
        ink = look[0]
        px = [[KEY] * 8 for _ in range(8)]
        for k in (1, 3, 5):
            for t in range(1, 7):
                if vertical:
                    px[k][t] = ink
                else:
                    px[t][k] = ink
        rows += px
    return rows


def pattern():
    white, silver = (255, 255, 255, 255), (0xC0, 0xC0, 0xC0, 255)
    return [[white if (x + y) % 2 == 0 else silver for x in range(8)] for y in range(8)]


def main():
    out = {
        'SCROLLARROWS': arrows(),
        'SCROLLARROWGLYPHS': arrow_glyphs(),
        'SCROLLSHAFTHORIZONTAL': shaft(False),
        'SCROLLSHAFTVERTICAL': shaft(True),
        'SCROLLTHUMBHORIZONTAL': thumb(22, 15),
        'SCROLLTHUMBVERTICAL': thumb(15, 22),
        'SCROLLTHUMBGRIPPERHORIZONTAL': gripper(False),
        'SCROLLTHUMBGRIPPERVERTICAL': gripper(True),
    }
    for name, px in out.items():
        with open(os.path.join(HERE, name + '.bmp'), 'wb') as f:
            f.write(base.bmp24(len(px[0]), len(px), px))
    px = pattern()
    base.write_alpha('STDSCROLLPATTERN', 8, 8, px)


if __name__ == '__main__':
    main()
