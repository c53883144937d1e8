#!/usr/bin/env python3
"""Draws the classic-look window frame as alpha images (under alpha/): the caption band (66 x 29), the left
and right borders (5 x 31) and the bottom border (49 x 5), each an active cell above an inactive one; the
caption button faces (21 x 21) and their glyphs (13 x 13), eight cells each: normal, hot, pressed and
disabled in an active window, then the same in an inactive one. The caption is a gradient from a light
to the border's blue; the borders are that blue; a button is a face with a white edge; glyphs are white.
A glyph is drawn on an 11 x 11 grid, the size it takes in a button at 96 pixels per inch, and widened to
13 x 13 by repeating the columns and rows that stretching it back drops, so it keeps its pixels there; the
close button's cross is drawn at 13 x 13 with wider strokes."""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
module_source = importlib.util.spec_from_file_location(
    'make_images', os.path.join(HERE, '..', '..', '..', 'controls', 'basic', 'images', 'make-images.py'))
base = importlib.util.module_from_spec(module_source)
module_source.loader.exec_module(base)

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
BORDER = {True: (0, 84, 227), False: (122, 150, 223)}
CAPTION_BUTTON = (44, 112, 238)
CLOSE_BUTTON = (225, 84, 44)
STATES = ['normal', 'hot', 'pressed', 'disabled']


def mix(a, b, percent):
    """a moved percent of the way to b, each channel cut toward a as whole numbers are."""
    def channel(x, y):
        d = (y - x) * percent
        return x + (d // 100 if d >= 0 else -((-d) // 100))
    return tuple(channel(x, y) for x, y in zip(a, b))


def opaque(c):
    return tuple(c) + (255,)


def cells(make):
    """The eight cells of a strip: the four states in an active window, then in an inactive one."""
    rows = []
    for active in (True, False):
        for state in STATES:
            rows += make(active, state)
    return rows


def face(base_color, active, state):
    color = base_color
    if state == 'hot':
        color = mix(color, WHITE, 25)
    if state == 'pressed':
        color = mix(color, BLACK, 25)
    if not active or state == 'disabled':
        color = mix(color, BORDER[active], 50)
    return color


def caption_cell(active):
    w, h = 66, 29
    top, bottom = mix(BORDER[active], WHITE, 30), BORDER[active]
    rows = []
    for y in range(h):
        color = tuple(a + round(y * (b - a) / (h - 1)) for a, b in zip(top, bottom))
        rows.append([opaque(color)] * w)
    return rows


def solid_cells(w, h):
    return [[opaque(BORDER[active])] * w for active in (True, False) for _ in range(h)]


def button_strip(base_color):
    def make(active, state):
        size = 21
        inner = opaque(face(base_color, active, state))
        return [[opaque(WHITE) if x in (0, size - 1) or y in (0, size - 1) else inner for x in range(size)]
                for y in range(size)]
    return cells(make)


GLYPHS = {
    'MINBUTTONGLYPH': ['...........'] * 9 + ['XXXXXX.....', '...........'],
    'MAXBUTTONGLYPH': ['XXXXXXXXXXX',
                       'XXXXXXXXXXX'] + ['X.........X'] * 8 + ['XXXXXXXXXXX'],
    'RESTOREBUTTONGLYPH': ['...XXXXXXXX',
                           '...X......X',
                           '...X......X',
                           'XXXXXXXX..X',
                           'X......X..X',
                           'X......X..X',
                           'X......X..X',
                           'X......XXXX',
                           'X......X...',
                           'X......X...',
                           'XXXXXXXX...'],
    'HELPBUTTONGLYPH': ['...XXXXX...',
                        '..XX...XX..',
                        '..XX...XX..',
                        '.......XX..',
                        '......XX...',
                        '.....XX....',
                        '.....XX....',
                        '...........',
                        '.....XX....',
                        '.....XX....',
                        '...........'],
}

# The cross is drawn at 13 x 13 itself with strokes two pixels wide: a one-pixel diagonal stretched to
# twice its size or more breaks into steps.
CLOSE_GLYPH = [''.join('X' if x in (r, r + 1, 12 - r, 11 - r) else '.' for x in range(13)) for r in [*range(12), 11]]

# Stretching 13 pixels onto 11 takes source pixel x * 13 // 11 for each x: 6 and 12 are left out.
WIDENED = [0, 1, 2, 3, 4, 5, 5, 6, 7, 8, 9, 10, 10]


def glyph_strip(pattern, base_color, widen=True):
    at = WIDENED if widen else list(range(13))

    def make(active, state):
        ink = WHITE
        if state == 'disabled':
            ink = mix(face(base_color, active, state), WHITE, 45)
        return [[opaque(ink) if pattern[at[y]][at[x]] == 'X' else (0, 0, 0, 0) for x in range(13)] for y in range(13)]
    return cells(make)


def images():
    yield 'FRAMECAPTION', 66, caption_cell(True) + caption_cell(False)
    yield 'FRAMELEFT', 5, solid_cells(5, 31)
    yield 'FRAMERIGHT', 5, solid_cells(5, 31)
    yield 'FRAMEBOTTOM', 49, solid_cells(49, 5)
    yield 'CAPTIONBUTTON', 21, button_strip(CAPTION_BUTTON)
    yield 'CLOSEBUTTON', 21, button_strip(CLOSE_BUTTON)
    yield 'CLOSEBUTTONGLYPH', 13, glyph_strip(CLOSE_GLYPH, CLOSE_BUTTON, widen=False)
    for name, pattern in GLYPHS.items():
        yield name, 13, glyph_strip(pattern, CAPTION_BUTTON)


if __name__ == '__main__':
    for name, width, rows in images():
        base.write_alpha(name, width, len(rows), rows, HERE)
