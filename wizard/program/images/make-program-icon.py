#!/usr/bin/env python3
"""Draws the installer's program icon (MAINICON.ico), one 32-bit image per size: a rounded blue tile with a
white arrow coming down into a tray, edges smoothed by 8 x 8 supersampling."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'controls', 'basic',
                                'images'))
from icon_file import write_icon  # noqa: E402

SIZES = (16, 20, 24, 32, 40, 48, 64)
TILE_TOP, TILE_BOTTOM = (52, 132, 228), (22, 78, 170)
WHITE = (255, 255, 255)


def in_tile(u, v):
    """A square with rounded corners filling the image less a small margin."""
    m, r = 0.04, 0.2
    if not (m <= u <= 1 - m and m <= v <= 1 - m):
        return False
    cu = min(max(u, m + r), 1 - m - r)
    cv = min(max(v, m + r), 1 - m - r)
    return (u - cu) ** 2 + (v - cv) ** 2 <= r * r


def in_sign(u, v):
    """The arrow (a shaft and a head pointing down) and the tray under it."""
    shaft = abs(u - 0.5) <= 0.09 and 0.18 <= v <= 0.48
    head = 0.40 <= v <= 0.64 and abs(u - 0.5) <= (0.64 - v) * 0.95
    tray_bottom = 0.70 <= v <= 0.80 and 0.22 <= u <= 0.78
    tray_sides = 0.56 <= v <= 0.80 and (0.22 <= u <= 0.31 or 0.69 <= u <= 0.78)
    return shaft or head or tray_bottom or tray_sides


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def draw(size):
    samples = 8
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            tile = sign = 0
            for sy in range(samples):
                for sx in range(samples):
                    u = (x + (sx + 0.5) / samples) / size
                    v = (y + (sy + 0.5) / samples) / size
                    if in_tile(u, v):
                        tile += 1
                        sign += in_sign(u, v)
            if not tile:
                row.append((0, 0, 0, 0))
                continue
            colour = mix(mix(TILE_TOP, TILE_BOTTOM, y / max(1, size - 1)), WHITE, sign / tile)
            row.append(colour + (round(255 * tile / (samples * samples)),))
        rows.append(row)
    return rows


def main():
    write_icon('MAINICON.ico', SIZES, draw)


if __name__ == '__main__':
    main()
