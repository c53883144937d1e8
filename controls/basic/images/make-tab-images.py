#!/usr/bin/env python3
"""Draws the own-look page control images as alpha images: the pane frame (48 x 48, a one-pixel
border with a soft shadow of three pixels on the right and bottom) and the four tab strips (18 x 90: five
18 x 18 cells, normal, hot, selected, disabled, focused) for a middle, first, last and single tab, the
outer corners of the row rounder than the inner ones. The _X2
forms are the same drawings at twice the size. Tabs have no bottom edge: they stand on the pane's top edge,
and the selected one covers it."""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
module_source = importlib.util.spec_from_file_location('make_images', os.path.join(HERE, 'make-images.py'))
base = importlib.util.module_from_spec(module_source)
module_source.loader.exec_module(base)

BORDER = (0x91, 0xA7, 0xB4)
PANE = (0xFC, 0xFC, 0xFE)
SHADOW = [(0xD0, 0xD4, 0xD8), (0xE2, 0xE5, 0xE8), (0xEE, 0xF0, 0xF2)]

# Cell looks: top fill, bottom fill, border, accent line at the top (None: the border colour).
TAB_LOOKS = [((0xFF, 0xFF, 0xFF), (0xE6, 0xEA, 0xEE), BORDER, None),
             ((0xFF, 0xFF, 0xFF), (0xEE, 0xF3, 0xF8), BORDER, (0xF0, 0xA0, 0x30)),
             (PANE, PANE, BORDER, (0x30, 0x78, 0xC8)),
             ((0xF4, 0xF4, 0xF4), (0xF4, 0xF4, 0xF4), (0xC8, 0xCC, 0xD0), None),
             ((0xFF, 0xFF, 0xFF), (0xE6, 0xEA, 0xEE), (0x30, 0x78, 0xC8), None)]


def pane(s):
    size = 48 * s
    px = base.blank(size, size)
    inner = size - 3 * s
    for y in range(size):
        for x in range(size):
            if x < inner and y < inner:
                edge = x < s or y < s or x >= inner - s or y >= inner - s
                px[y][x] = (BORDER if edge else PANE) + (255,)
            else:
                # The shadow beside and under the frame, lighter outwards; the page's own colour shows
                # where it is clear.
                d = max(x - inner, y - inner) // s
                px[y][x] = SHADOW[min(d, 2)] + (255,)
    return px


def tab_cell(s, look, first, last):
    top, bottom, border, accent = look
    size = 18 * s
    px = base.blank(size, size)
    for y in range(size):
        for x in range(size):
            # Every tab has both edges (the current tab is drawn over its neighbours); the outer corners
            # of the row are rounder than the inner ones.
            r_left = 3 * s if first else s
            r_right = 3 * s if last else s
            if x < r_left and y < r_left and x + y < r_left:
                continue
            if x >= size - r_right and y < r_right and (size - 1 - x) + y < r_right:
                continue
            left_edge = x < s
            right_edge = x >= size - s
            if y < s:
                colour = accent or border
            elif accent and y < 2 * s:
                colour = accent
            elif left_edge or right_edge:
                colour = border
            else:
                colour = base.mix(top, bottom, y / (size - 1))
            px[y][x] = colour + (255,)
    return px


def tab_strip(s, first, last):
    rows = []
    for look in TAB_LOOKS:
        rows += tab_cell(s, look, first, last)
    return rows


def main():
    for s, suffix in ((1, ''), (2, '_X2')):
        images = {'TABPANEEDGE': pane(s),
                  'TABITEMTOP': tab_strip(s, False, False),
                  'TABITEMTOPLEFT': tab_strip(s, True, False),
                  'TABITEMTOPRIGHT': tab_strip(s, False, True),
                  'TABITEMTOPBOTH': tab_strip(s, True, True)}
        for name, px in images.items():
            base.write_alpha(name + suffix, len(px[0]), len(px), px)


if __name__ == '__main__':
    main()
