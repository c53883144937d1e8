#!/usr/bin/env python3
"""Draws the small elevation shield as an icon file (SHIELD.ico) with one 32-bit image per size: a blue
shield with a light left half and a darker rim, edges smoothed by 8 x 8 supersampling."""
from icon_file import write_icon

SIZES = (16, 20, 24, 32, 40, 48, 64)
RIM = (20, 62, 140)
LIGHT_TOP, LIGHT_BOTTOM = (118, 178, 245), (60, 124, 214)
DARK_TOP, DARK_BOTTOM = (50, 110, 205), (24, 72, 160)


def half_width(v):
    """Half the shield's width at height v (0 top, 1 bottom): straight sides, then a curve to the point."""
    if v < 0.5:
        return 0.40
    t = (v - 0.5) / 0.46
    return 0.0 if t >= 1 else 0.40 * (1 - t * t) ** 0.5


def inside(u, v, shrink=0.0):
    top = 0.06 + 0.06 * abs(u - 0.5) / 0.40 + shrink
    return v >= top and v <= 0.96 - shrink and abs(u - 0.5) <= half_width(v + shrink * 0.6) - shrink


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def draw(size):
    rim = max(1.0, size / 16) / size
    samples = 8
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            outer = inner = 0
            left = 0
            for sy in range(samples):
                for sx in range(samples):
                    u = (x + (sx + 0.5) / samples) / size
                    v = (y + (sy + 0.5) / samples) / size
                    if inside(u, v):
                        outer += 1
                        if inside(u, v, rim):
                            inner += 1
                            left += u < 0.5
            n = samples * samples
            if not outer:
                row.append((0, 0, 0, 0))
                continue
            t = y / max(1, size - 1)
            light, dark = mix(LIGHT_TOP, LIGHT_BOTTOM, t), mix(DARK_TOP, DARK_BOTTOM, t)
            fill = mix(dark, light, left / inner) if inner else dark
            colour = mix(RIM, fill, inner / outer)
            row.append(colour + (round(255 * outer / n),))
        rows.append(row)
    return rows


def main():
    write_icon('SHIELD.ico', SIZES, draw)


if __name__ == '__main__':
    main()
