#!/usr/bin/env python3
"""Writes a skin's pictures in the bitmap formats a resource compiler accepts, for the skin file comparison.

Each picture uses another format (24-bit, 8-bit and 4-bit palettes, 1-bit, 32-bit), so the game's reader is
checked against Windows on every layout a skin made with the usual tools may hold. All rows run bottom-up, as
such tools write them; Wine's bitmap loader shows top-down resource bitmaps black, so it is no judge of those.
"""
import struct
import sys
from pathlib import Path


def pattern(x, y):
    return ((x * 37 + y * 11) & 0xFF, (x * 5 + y * 29) & 0xFF, (x ^ y) & 0xFF)


def palette_of(bits):
    count = 1 << bits
    return [((i * 255) // (count - 1), (i * 97) & 0xFF, 255 - (i * 255) // (count - 1)) for i in range(count)]


def bmp(width, height, bits):
    palette = palette_of(bits) if bits <= 8 else []
    row_bytes = ((width * bits + 31) // 32) * 4
    rows = []
    for y in range(height):
        row = bytearray(row_bytes)
        for x in range(width):
            if bits == 24:
                r, g, b = pattern(x, y)
                row[x * 3:x * 3 + 3] = bytes((b, g, r))
            elif bits == 32:
                r, g, b = pattern(x, y)
                row[x * 4:x * 4 + 4] = bytes((b, g, r, 0))
            else:
                index = (x + 3 * y) % len(palette)
                bit = x * bits
                row[bit // 8] |= index << (8 - bits - bit % 8)
        rows.append(bytes(row))
    rows.reverse()
    pixels = b"".join(rows)
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 14 + 40 + len(colours)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels),
                       2835, 2835, len(palette), 0)
    return header + info + colours + pixels


def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    (out / "background.bmp").write_bytes(bmp(574, 288, 24))
    (out / "controls.bmp").write_bytes(bmp(199, 332, 8))
    (out / "deadscreen.bmp").write_bytes(bmp(267, 261, 32))
    (out / "font.bmp").write_bytes(bmp(992, 25, 4))
    (out / "items.bmp").write_bytes(bmp(290, 30, 1))
    colours = [0x003CC8F0, 0x004AA82F, 0x0055C046, 0x005ED66A, 0x00123456, 0x00FEDCBA]
    (out / "colors.bin").write_bytes(struct.pack("<6I", *colours))


if __name__ == "__main__":
    main(sys.argv[1])
