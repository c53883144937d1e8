#!/usr/bin/env python3
"""Draws the containers' own images: the alpha ones as 32-bit bitmap files under alpha/ (the build compresses
them into the themed controls' image streams), the others as 24-bit bitmap files."""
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


def track_images():
    out = os.path.dirname(os.path.abspath(__file__))

    def write(name, px):
        base.write_alpha(name, len(px[0]), len(px), px, out)

    write('TXPNICETABSETTAB', nice_tab_cells())
    write('XPSLIDERTRACK', slider_track())
    for suffix, point in (('HORZ', None), ('DOWN', 'down'), ('UP', 'up')):
        write('XPTHUMB' + suffix, stacked([xp_thumb_frame(11, 21, point, s) for s in range(5)]))
        write('STDTHUMB' + suffix, side_by_side([classic_thumb_frame(9, 20, point, d) for d in (False, True)]))
    for suffix, point in (('VERT', None), ('RIGHT', 'down'), ('LEFT', 'up')):
        write('XPTHUMB' + suffix, stacked([turned(xp_thumb_frame(11, 21, point, s)) for s in range(5)]))
        write('STDTHUMB' + suffix, side_by_side([turned(classic_thumb_frame(9, 20, point, d)) for d in (False, True)]))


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
    base.write_alpha('TXPNICETABSETTAB', 30, 15, nice_tab_cells(), out)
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
    track_images()




if __name__ == '__main__':
    main()
