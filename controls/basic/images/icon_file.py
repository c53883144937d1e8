"""Icon files of 32-bit images with straight alpha, one image per size, as the drawing scripts write them."""
import struct


def dib(size, rows):
    """A 32-bit DIB as icons hold it: BITMAPINFOHEADER of double height, bottom-up BGRA, then the mask."""
    header = struct.pack('<IiiHHIIiiII', 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    body = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            # Icons keep straight alpha.
            body += bytes((b, g, r, a))
    mask_row = ((size + 31) // 32) * 4
    mask = bytes(mask_row * size)
    return header + bytes(body) + mask


def write_icon(path, sizes, draw):
    """Writes the icon file at path with draw(size) -> rows of (r, g, b, a) for each size."""
    images = [dib(s, draw(s)) for s in sizes]
    out = bytearray(struct.pack('<HHH', 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for s, data in zip(sizes, images):
        out += struct.pack('<BBBBHHII', s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    with open(path, 'wb') as f:
        f.write(out)
