"""The default skin's pictures from their BMP sources, and text stamped on its background as the game draws it."""
import os

# The font's cells, then the extension's (as the README's skin section lays them out), by Windows-1251 byte.
FONT_CELLS = {c: n for n, c in enumerate(b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")}
EXTENSION_CELLS = {**{c: c - 0xC0 for c in range(0xC0, 0x100)}, 0xA8: 64, 0xB8: 65,
                   **{c: 66 + n for n, c in enumerate(b"-.,'!?_:#")}}
CELL_WIDTH, CELL_HEIGHT = 16, 25
TABLE_NAME_X, TABLE_TOP, TABLE_ROW = 13, 25, 24  # the pen of name row i is at (13, 25 + 24 i)


class Rgb:
    """RGB pixels, row by row, top-down."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def region(self, x, y, width, height):
        return b"".join(self.data[((row * self.width) + x) * 3:((row * self.width) + x + width) * 3]
                        for row in range(y, y + height))


def read_bmp(path):
    """A 24-bit Windows bitmap."""
    with open(path, "rb") as file:
        data = file.read()
    offset = int.from_bytes(data[10:14], "little")
    width = int.from_bytes(data[18:22], "little", signed=True)
    height = int.from_bytes(data[22:26], "little", signed=True)
    if int.from_bytes(data[28:30], "little") != 24:
        raise ValueError(path + " is not a 24-bit bitmap")
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        source_row = abs(height) - 1 - y if height > 0 else y
        row = data[offset + source_row * stride:offset + source_row * stride + width * 3]
        rows.append(bytes(b for i in range(0, len(row), 3) for b in (row[i + 2], row[i + 1], row[i])))
    return Rgb(width, abs(height), b"".join(rows))


def table_names(folder, names):
    """The skin's background with the table's names on it, each cell ORed on, 13 pixels a glyph, 10 a space."""
    background = read_bmp(os.path.join(folder, "background.bmp"))
    font = read_bmp(os.path.join(folder, "font.bmp"))
    extension = read_bmp(os.path.join(folder, "fontext.bmp"))
    pixels = bytearray(background.data)
    for i, name in enumerate(names):
        pen, y = TABLE_NAME_X, TABLE_TOP + TABLE_ROW * i
        for byte in name.encode("cp1251", errors="replace"):
            if byte == 0x20:
                pen += 10
                continue
            pen += 13
            strip, cell = (font, FONT_CELLS[byte]) if byte in FONT_CELLS else (extension, EXTENSION_CELLS.get(byte))
            if cell is None:
                continue
            for row in range(CELL_HEIGHT):
                source = strip.region(CELL_WIDTH * cell, row, CELL_WIDTH, 1)
                at = ((y + row) * background.width + pen) * 3
                pixels[at:at + len(source)] = bytes(a | b for a, b in zip(pixels[at:at + len(source)], source))
    return Rgb(background.width, background.height, bytes(pixels))


def name_area(row):
    """Row's own lines of the table's name column: its first line also holds the bottom line of the row above."""
    return TABLE_NAME_X, TABLE_TOP + TABLE_ROW * row + 1, 190, TABLE_ROW - 1


# Names the table must show: Cyrillic, Ё, punctuation, mixed, and № that no cell covers.
RUSSIAN_NAMES = ["Иван", "O'Brien", "Anna-Maria", "Ёлка: №1", "Что?!"]
