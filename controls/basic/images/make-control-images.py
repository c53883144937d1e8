#!/usr/bin/env python3
"""Draws the button-edit glyphs (folder, file, ellipsis; two cells, enabled and disabled, at 16 and 32
pixels), the own-look drop-down button faces and the combo arrows (also at double size) as 24-bit bitmap files, and the own-look check-box and
radio-button strips (13 x 13 frames) as alpha images. The transparent colour of a glyph is its
bottom-left pixel, so that pixel is always the background."""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
module_source = importlib.util.spec_from_file_location('make_images', os.path.join(HERE, 'make-images.py'))
base = importlib.util.module_from_spec(module_source)
module_source.loader.exec_module(base)

KEY = (255, 0, 255)
INK = (0x33, 0x33, 0x33)
GREY = (0xA0, 0xA0, 0xA0)
FOLDER = (0xE8, 0xB8, 0x40)
PAPER = (0xFF, 0xFF, 0xFF)


def canvas(w, h):
    return [[KEY for _ in range(w)] for _ in range(h)]


def fill(px, x0, y0, x1, y1, c):
    for y in range(y0, y1):
        for x in range(x0, x1):
            px[y][x] = c


def frame(px, x0, y0, x1, y1, c):
    for x in range(x0, x1):
        px[y0][x] = px[y1 - 1][x] = c
    for y in range(y0, y1):
        px[y][x0] = px[y][x1 - 1] = c


def folder(s, ink, face):
    px = canvas(16 * s, 16 * s)
    fill(px, 1 * s, 3 * s, 7 * s, 5 * s, face)
    fill(px, 1 * s, 5 * s, 15 * s, 13 * s, face)
    frame(px, 1 * s, 5 * s, 15 * s, 13 * s, ink)
    frame(px, 1 * s, 3 * s, 7 * s, 6 * s, ink)
    return px


def file_glyph(s, ink, face):
    px = canvas(16 * s, 16 * s)
    fill(px, 3 * s, 1 * s, 13 * s, 15 * s, face)
    frame(px, 3 * s, 1 * s, 13 * s, 15 * s, ink)
    for row in (5, 8, 11):
        fill(px, 5 * s, row * s, 11 * s, row * s + s, ink)
    return px


def ellipsis(s, ink, face):
    px = canvas(16 * s, 16 * s)
    for x in (3, 7, 11):
        fill(px, x * s, 9 * s, x * s + 2 * s, 11 * s, ink)
    return px


def glyph_pair(make, s):
    enabled = make(s, INK, FOLDER if make is folder else PAPER)
    disabled = make(s, GREY, (0xE0, 0xE0, 0xE0))
    return [a + b for a, b in zip(enabled, disabled)]


def combo_arrow(w, h, tip, ink):
    """A down arrow of the given width centred in a w x h cell on the key colour."""
    px = canvas(w, h)
    top = (h - (tip + 1) // 2) // 2
    for row in range((tip + 1) // 2):
        left = (w - tip) // 2 + row
        for x in range(left, left + tip - 2 * row):
            px[top + row][x] = ink
    return px


def combo_glyph(w, h, tip):
    """Two cells side by side, enabled and disabled."""
    return [a + b for a, b in zip(combo_arrow(w, h, tip, INK), combo_arrow(w, h, tip, GREY))]


def doubled(px):
    """Each pixel as two by two: the arrows stay crisp at double density."""
    return [[c for c in row for _ in (0, 1)] for row in px for _ in (0, 1)]


def combo_button():
    """15 x 64: normal, hot, pressed, disabled faces of 15 x 16."""
    faces = [((0xF4, 0xF4, 0xF4), (0xDC, 0xDC, 0xDC), (0x8C, 0x8C, 0x8C)),
             ((0xEA, 0xF3, 0xFC), (0xC8, 0xDF, 0xF5), (0x3C, 0x7F, 0xB1)),
             ((0xC4, 0xDC, 0xF2), (0x9E, 0xC4, 0xE8), (0x2C, 0x62, 0x8B)),
             ((0xF0, 0xF0, 0xF0), (0xF0, 0xF0, 0xF0), (0xC0, 0xC0, 0xC0))]
    rows = []
    for top, bottom, border in faces:
        box = base.rounded_box(15, 16, border, top, bottom)
        rows += [[(p[0], p[1], p[2]) if p[3] else (0xFF, 0xFF, 0xFF) for p in row] for row in box]
    return rows


# Frame looks: normal, hot, pressed, disabled (border, top fill, bottom fill, mark).
CHECK_LOOKS = [((0x1C, 0x51, 0x80), (0xDC, 0xDC, 0xD7), (0xFF, 0xFF, 0xFF), (0x21, 0xA1, 0x21)),
               ((0x1C, 0x51, 0x80), (0xFE, 0xDF, 0x9C), (0xFF, 0xF0, 0xCF), (0x21, 0xA1, 0x21)),
               ((0x1C, 0x51, 0x80), (0xB0, 0xB0, 0xA7), (0xE3, 0xE3, 0xDB), (0x1A, 0x81, 0x1A)),
               ((0xCA, 0xC8, 0xBB), (0xFF, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF), (0xCA, 0xC8, 0xBB))]


def check_frame(value, look, radio):
    border, top, bottom, mark = look
    px = base.blank(13, 13)
    for y in range(13):
        for x in range(13):
            if radio:
                d = ((x - 6) ** 2 + (y - 6) ** 2) ** 0.5
                if d > 6.5:
                    continue
                px[y][x] = (border if d > 5.5 else base.mix(top, bottom, y / 12)) + (255,)
                if value == 1 and d <= 2.5:
                    px[y][x] = mark + (255,)
            else:
                edge = x in (0, 12) or y in (0, 12)
                px[y][x] = (border if edge else base.mix(top, bottom, y / 12)) + (255,)
    if not radio and value == 1:
        for x0, y0 in ((3, 6), (4, 7), (5, 8), (6, 7), (7, 6), (8, 5), (9, 4)):
            for dy in (0, 1, 2):
                px[y0 + dy - 1][x0] = mark + (255,)
    if not radio and value == 2:
        for y in range(4, 9):
            for x in range(4, 9):
                px[y][x] = mark + (255,)
    return px


def check_strip(radio):
    rows = []
    for value in range(2 if radio else 3):
        for look in CHECK_LOOKS:
            rows += check_frame(value, look, radio)
    return rows


def main():
    for name, radio in (('XPCHECKBOX', False), ('XPRADIOBUTTON', True)):
        px = check_strip(radio)
        base.write_alpha(name, 13, len(px), px)
    out = {}
    for name, make in (('XPDIR', folder), ('XPFILENAME', file_glyph), ('XPELLIPSIS', ellipsis)):
        out[name] = glyph_pair(make, 1)
        out[name + '_X2'] = glyph_pair(make, 2)
    out['XPCOMBOBUTTON'] = combo_button()
    out['XPCOMBO'] = combo_glyph(10, 7, 7)
    out['STDCOMBO'] = combo_glyph(9, 5, 7)
    out['XPCOMBO_X2'] = doubled(out['XPCOMBO'])
    out['STDCOMBO_X2'] = doubled(out['STDCOMBO'])
    for name, px in out.items():
        with open(os.path.join(HERE, name + '.bmp'), 'wb') as f:
            f.write(base.bmp24(len(px[0]), len(px), px))


if __name__ == '__main__':
    main()
