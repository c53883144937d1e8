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


def thumb_inside(w, h, point):
    """A thumb standing upright (w narrow, h tall): plain, or pointed at the bottom ('down') or top ('up')."""
    tip = w // 2
    def inside(x, y):
        if not (0 <= x < w and 0 <= y < h):
            return False
        if point is None:
            return True
        k = (y - (h - tip)) if point == 'down' else (tip - 1 - y)
        return k < 0 or k + 1 <= x <= w - 2 - k
    return inside


def edge_side(inside, x, y):
    """'lt' when the pixel borders the outside on its left or top, 'rb' on its right or bottom, else None."""
    if not inside(x, y):
        return None
    if not inside(x - 1, y) or not inside(x, y - 1) or not inside(x - 1, y - 1) and not inside(x + 1, y - 1):
        return 'lt'
    if not inside(x + 1, y) or not inside(x, y + 1):
        return 'rb'
    return None


def turned(px):
    """The frame lying on its side: rows become columns."""
    return [[px[x][y] for x in range(len(px))] for y in range(len(px[0]))]


XP_THUMB_STATES = (  # border, fill top, fill bottom: normal, hot, pressed, focused, disabled
    ((0x5B, 0x6B, 0x80), (0xFB, 0xFB, 0xFB), (0xD8, 0xDD, 0xE4)),
    ((0x3C, 0x7F, 0xB1), (0xF2, 0xF8, 0xFD), (0xBE, 0xDC, 0xF4)),
    ((0x2C, 0x62, 0x8B), (0xC4, 0xE0, 0xF6), (0x9C, 0xC8, 0xEC)),
    ((0x3C, 0x7F, 0xB1), (0xFB, 0xFB, 0xFB), (0xD8, 0xDD, 0xE4)),
    ((0xB4, 0xB4, 0xB4), (0xF4, 0xF4, 0xF4), (0xF4, 0xF4, 0xF4)),
)


def xp_thumb_frame(w, h, point, state):
    inside = thumb_inside(w, h, point)
    border, top, bottom = XP_THUMB_STATES[state]
    px = base.blank(w, h)
    for y in range(h):
        for x in range(w):
            if not inside(x, y):
                continue
            px[y][x] = (border if edge_side(inside, x, y) else base.mix(top, bottom, y / (h - 1))) + (255,)
    return px


def classic_thumb_frame(w, h, point, dithered):
    """In white, silver, grey and black, which the control manager turns into the button colours."""
    inside = thumb_inside(w, h, point)
    white, silver, grey, black = (0xFF, 0xFF, 0xFF), (0xC0, 0xC0, 0xC0), (0x80, 0x80, 0x80), (0, 0, 0)
    px = base.blank(w, h)
    for y in range(h):
        for x in range(w):
            if not inside(x, y):
                continue
            side = edge_side(inside, x, y)
            if side == 'lt':
                c = white
            elif side == 'rb':
                c = black
            elif not inside(x + 1, y) or not inside(x, y + 1) or edge_side(inside, x + 1, y) == 'rb' \
                    or edge_side(inside, x, y + 1) == 'rb':
                c = grey
            else:
                c = white if dithered and (x + y) % 2 == 0 else silver
            px[y][x] = c + (255,)
    return px


def stacked(frames):
    return [row for frame in frames for row in frame]


def side_by_side(frames):
    return [sum((frame[y] for frame in frames), []) for y in range(len(frames[0]))]


def slider_track():
    px = base.blank(5, 5)
    for y in range(5):
        for x in range(5):
            edge = x in (0, 4) or y in (0, 4)
            px[y][x] = ((0xB0, 0xB0, 0xB0) if edge else (0xE7, 0xEA, 0xEA)) + (255,)
    return px


def main():
    out = os.path.dirname(os.path.abspath(__file__))

    def write(name, px):
        with open(os.path.join(out, name + '.img'), 'wb') as f:
            f.write(base.alpha_stream(len(px[0]), len(px), px))

    write('TXPNICETABSETTAB', nice_tab_cells())
    write('XPSLIDERTRACK', slider_track())
    for suffix, point in (('HORZ', None), ('DOWN', 'down'), ('UP', 'up')):
        write('XPTHUMB' + suffix, stacked([xp_thumb_frame(11, 21, point, s) for s in range(5)]))
        write('STDTHUMB' + suffix, side_by_side([classic_thumb_frame(9, 20, point, d) for d in (False, True)]))
    for suffix, point in (('VERT', None), ('RIGHT', 'down'), ('LEFT', 'up')):
        write('XPTHUMB' + suffix, stacked([turned(xp_thumb_frame(11, 21, point, s)) for s in range(5)]))
        write('STDTHUMB' + suffix, side_by_side([turned(classic_thumb_frame(9, 20, point, d)) for d in (False, True)]))


if __name__ == '__main__':
    main()
