#!/usr/bin/env python3
"""Draws the themed controls' own images at their geometry: the alpha strips as 32-bit bitmap files under
alpha/ (the build compresses them into the image streams the controls load: zlib at the highest level,
78 DA) and the bit-button glyphs as 24-bit bitmap files."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def bmp32(w, h, px):
    """px[y][x] = (r, g, b, a), rows from the top: a 32-bit bitmap file with its alpha, rows bottom-up as
    B, G, R, A. The build turns it into the compressed image stream the controls load."""
    body = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            r, g, b, a = px[y][x]
            body += bytes((b, g, r, a))
    head = struct.pack('<2sIHHI', b'BM', 54 + len(body), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 32, 0, 4 * w * h, 0, 0, 0, 0)
    return head + info + bytes(body)


def write_alpha(name, w, h, px, folder=HERE):
    """The drawing of an alpha image, under alpha/ of the images' folder (by default this script's)."""
    with open(os.path.join(folder, 'alpha', name + '.bmp'), 'wb') as f:
        f.write(bmp32(w, h, px))


def bmp24(w, h, px):
    row = (3 * w + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray()
        for x in range(w):
            r, g, b = px[y][x][:3]
            line += bytes((b, g, r))
        data += line + bytes(row - len(line))
    head = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return head + info + data


def mix(c1, c2, t):
    return tuple(round(a + (b - a) * t) for a, b in zip(c1, c2))


def blank(w, h, c=(0, 0, 0, 0)):
    return [[c for _ in range(w)] for _ in range(h)]


def rounded_box(w, h, border, top, bottom, inner=None):
    """A box with cut corners: border ring, an optional inner ring, a vertical gradient fill."""
    px = blank(w, h)
    for y in range(h):
        for x in range(w):
            corner = (x in (0, w - 1)) and (y in (0, h - 1))
            if corner:
                continue
            edge = x in (0, w - 1) or y in (0, h - 1)
            if edge:
                px[y][x] = border + (255,)
            elif inner and (x in (1, w - 2) or y in (1, h - 2)):
                px[y][x] = inner + (255,)
            else:
                px[y][x] = mix(top, bottom, y / max(1, h - 1)) + (255,)
    return px


def push_button():
    frames = [
        rounded_box(20, 23, (0x00, 0x3C, 0x74), (0xFF, 0xFF, 0xFF), (0xD6, 0xD0, 0xC5)),
        rounded_box(20, 23, (0x00, 0x3C, 0x74), (0xFF, 0xFF, 0xFF), (0xD6, 0xD0, 0xC5), (0xF8, 0xB3, 0x30)),
        rounded_box(20, 23, (0x00, 0x3C, 0x74), (0xD6, 0xD0, 0xC5), (0xF0, 0xF0, 0xEA)),
        rounded_box(20, 23, (0xC9, 0xC7, 0xBA), (0xF5, 0xF4, 0xEA), (0xF5, 0xF4, 0xEA)),
        rounded_box(20, 23, (0x00, 0x3C, 0x74), (0xFF, 0xFF, 0xFF), (0xD6, 0xD0, 0xC5), (0x8C, 0xB4, 0xF2)),
    ]
    return 20, 115, [row for f in frames for row in f]


def progress_bar(vertical):
    w, h = (19, 9) if vertical else (9, 19)
    px = rounded_box(w, h, (0x68, 0x68, 0x68), (0xFF, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF))
    return w, h, px


def progress_chunk(vertical):
    # 8 pixels of green and a 2-pixel transparent gap along the bar.
    w, h = 10, 12
    px = blank(w, h)
    for y in range(h):
        for x in range(8):
            t = abs(y - (h - 1) / 2) / ((h - 1) / 2)
            px[y][x] = mix((0x7B, 0xE2, 0x7D), (0x24, 0x9B, 0x26), t) + (255,)
    if vertical:
        px = [[px[x][w - 1 - y] for x in range(h)] for y in range(w)]
        return h, w, px
    return w, h, px


def speed_strip(w):
    """Six 23-pixel frames by draw state: flat idle, normal, pressed, disabled, down, down and hot."""
    frames = [
        blank(w, 23),
        rounded_box(w, 23, (0xC3, 0xC3, 0xB4), (0xFF, 0xFF, 0xFF), (0xE6, 0xE3, 0xD6)),
        rounded_box(w, 23, (0x8E, 0x81, 0x6B), (0xE3, 0xDF, 0xD2), (0xF2, 0xF0, 0xE8)),
        rounded_box(w, 23, (0xDB, 0xD8, 0xCA), (0xF7, 0xF6, 0xF0), (0xF7, 0xF6, 0xF0)),
        rounded_box(w, 23, (0x8E, 0x81, 0x6B), (0xE3, 0xDF, 0xD2), (0xF7, 0xF6, 0xF0)),
        rounded_box(w, 23, (0x3C, 0x7F, 0xB1), (0xE3, 0xEE, 0xFA), (0xF7, 0xFA, 0xFE)),
    ]
    return w, 138, [row for f in frames for row in f]


def spin_button(direction):
    """Four 15 x 16 frames (normal, hot, pressed, disabled) with the arrow pointing in the direction."""
    faces = [((0xFF, 0xFF, 0xFF), (0xC6, 0xD3, 0xF7)), ((0xFF, 0xFF, 0xFF), (0xD3, 0xE2, 0xFF)),
             ((0xA9, 0xBD, 0xF0), (0xDC, 0xE6, 0xFF)), ((0xF5, 0xF4, 0xEA), (0xF5, 0xF4, 0xEA))]
    frames = []
    for top, bottom in faces:
        frames.append(rounded_box(15, 16, (0x98, 0xB5, 0xE2), top, bottom))
    return 15, 64, [row for f in frames for row in f]


def spin_glyph(vertical, up):
    """Four frames of a small arrow: 7 x 6 (up, down) or 6 x 7 (left, right)."""
    w, h = (7, 6) if vertical else (6, 7)
    colors = [(0x4D, 0x61, 0x85), (0x4D, 0x61, 0x85), (0x4D, 0x61, 0x85), (0xC9, 0xC7, 0xBA)]
    frames = []
    for c in colors:
        px = blank(w, h)
        for i in range(3):
            for j in range(-i, i + 1):
                if vertical:
                    y = 1 + i if up else h - 2 - i
                    px[y][3 + j] = c + (255,)
                else:
                    x = 1 + i if up else w - 2 - i
                    px[3 + j][x] = c + (255,)
        frames.append(px)
    return w, 4 * h, [row for f in frames for row in f]


def std_arrows():
    """16 x 32: 8 x 8 cells, two columns (enabled, disabled), four rows (up, down, left, right)."""
    px = [[(0xFF, 0x00, 0xFF) for _ in range(16)] for _ in range(32)]
    for row in range(4):
        for col in range(2):
            c = (0, 0, 0) if col == 0 else (0x80, 0x80, 0x80)
            for i in range(3):
                for j in range(-i, i + 1):
                    if row < 2:
                        y = 2 + i if row == 0 else 5 - i
                        px[row * 8 + y][col * 8 + 4 + j] = c
                    else:
                        x = 2 + i if row == 2 else 5 - i
                        px[row * 8 + 4 + j][col * 8 + x] = c
    return 16, 32, px


OLIVE = (0x80, 0x80, 0x00)


def glyph(shape, color):
    """Two 18 x 18 glyphs side by side: normal and disabled (grey, with a light shadow)."""
    w, h = 36, 18
    px = [[OLIVE for _ in range(w)] for _ in range(h)]
    cells = shape()
    for (x, y) in cells:
        px[y][x] = color
        if 0 <= x + 19 < w and y + 1 < h and px[y + 1][x + 19] == OLIVE:
            px[y + 1][x + 19] = (0xFF, 0xFF, 0xFF)
    for (x, y) in cells:
        px[y][x + 18] = (0x80, 0x80, 0x80)
    return w, h, px


def thick_line(x0, y0, x1, y1, width=2):
    cells = set()
    steps = max(abs(x1 - x0), abs(y1 - y0))
    for i in range(steps + 1):
        x = round(x0 + (x1 - x0) * i / steps)
        y = round(y0 + (y1 - y0) * i / steps)
        for dx in range(width):
            for dy in range(width):
                cells.add((x + dx, y + dy))
    return cells


def check():
    return thick_line(2, 9, 6, 13) | thick_line(6, 13, 14, 4)


def cross():
    return thick_line(3, 3, 13, 13) | thick_line(13, 3, 3, 13)


def ring(r=7):
    return {(x, y) for x in range(18) for y in range(18) if abs(((x - 8.5) ** 2 + (y - 8.5) ** 2) ** 0.5 - r) < 1.2}


def question():
    return ring(4) - {(x, y) for x, y in ring(4) if x < 8 and y > 8} | thick_line(8, 12, 8, 13) | {(8, 15), (9, 15), (8, 16), (9, 16)}


def arrows():
    return thick_line(3, 9, 14, 9) | thick_line(10, 5, 14, 9) | thick_line(10, 13, 14, 9)


def stop():
    return {(x, y) for x in range(4, 14) for y in range(4, 14)}


def bars():
    return {(x, y) for x in range(3, 15) for y in (4, 5, 8, 9, 12, 13)}


GLYPHS = {
    'BBOK': (check, (0x00, 0x80, 0x00)),
    'BBCANCEL': (cross, (0xC0, 0x00, 0x00)),
    'BBHELP': (question, (0x00, 0x00, 0xC0)),
    'BBYES': (check, (0x00, 0x80, 0x00)),
    'BBNO': (cross, (0xC0, 0x00, 0x00)),
    'BBCLOSE': (lambda: thick_line(4, 2, 4, 15) | thick_line(4, 2, 12, 2) | thick_line(12, 2, 12, 15) | arrows(), (0x00, 0x00, 0x80)),
    'BBABORT': (stop, (0xC0, 0x00, 0x00)),
    'BBRETRY': (lambda: ring(6) | thick_line(12, 2, 14, 5), (0x00, 0x80, 0x00)),
    'BBIGNORE': (arrows, (0x80, 0x00, 0x80)),
    'BBALL': (bars, (0x00, 0x80, 0x00)),
}


def main():
    images = {
        'XPPUSHBUTTON': push_button(),
        'XPPROGRESSBARHORZ': progress_bar(False),
        'XPPROGRESSBARVERT': progress_bar(True),
        'XPPROGRESSCHUNKHORZ': progress_chunk(False),
        'XPPROGRESSCHUNKVERT': progress_chunk(True),
        'XPSPEEDBTN': speed_strip(20),
        'XPSPEEDSPLIT': speed_strip(24),
        'XPSPEEDDROPDOWN': speed_strip(11),
        'XPSPINBTNDOWN': spin_button('down'),
        'XPSPINBTNUP': spin_button('up'),
        'XPSPINBTNLEFT': spin_button('left'),
        'XPSPINBTNRIGHT': spin_button('right'),
        'XPSPINGLYPHUP': spin_glyph(True, True),
        'XPSPINGLYPHDOWN': spin_glyph(True, False),
        'XPSPINGLYPHLEFT': spin_glyph(False, True),
        'XPSPINGLYPHRIGHT': spin_glyph(False, False),
    }
    for name, (w, h, px) in images.items():
        write_alpha(name, w, h, px)
    w, h, px = std_arrows()
    with open(os.path.join(HERE, 'STDARROWS.bmp'), 'wb') as f:
        f.write(bmp24(w, h, px))
    for name, (shape, color) in GLYPHS.items():
        w, h, px = glyph(shape, color)
        if name == 'BBALL':
            px.append([OLIVE] * w)
            h += 1
        with open(os.path.join(HERE, name + '.bmp'), 'wb') as f:
            f.write(bmp24(w, h, px))


if __name__ == '__main__':
    main()
