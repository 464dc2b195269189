#!/usr/bin/env python3
"""The Windows game on bad stores under Wine: values of the wrong type, too long, without their NUL, out of range.
Each store is seeded, the game started on it and ended with Esc, and the key it saves is read back whole.

store_test.py PREFIX BIN_FOLDER
"""
import collections
import itertools
import sys
import time
from pathlib import Path

import wine_session
from wine_game import INITIAL_STORE, Game, check, clean_store
from wine_session import GAME_KEY, reg_dword, reg_key_text, reg_string

REG_SZ, REG_BINARY, REG_MULTI_SZ, REG_QWORD = 1, 3, 7, 11


# A value stored with exactly these bytes, as REG_BINARY or the type given.
Raw = collections.namedtuple("Raw", "data kind", defaults=[REG_BINARY])


def utf16(text):
    return text.encode("utf-16-le")


def dword(number):
    return ("dword", number)


def name(text):
    return ("sz", text)


# Each store: what it holds, the values seeded, and the values the save must differ in from the initial ones.
# Every value not seeded is missing and keeps its initial value; the values seeded in one store do not interact.
STORES = [
    ("numbers given other types, an odd style, a negative speed", {
        "Left": reg_string("2"),  # "2" and its NUL: 0x32, 0x00 in the low bytes
        "Top": Raw(b"\x28"),
        "Score0": reg_string(""),  # one NUL byte: 260 becomes 256
        "Score1": reg_string("ab"),
        "Score2": reg_string("abcd"),  # five bytes with the NUL
        "Score3": Raw(b"\xff\xff\xff\x7f"),
        "Score4": Raw(b"\x01\x00\x00\x00\x00\x00\x00\x00", REG_QWORD),
        "Score5": reg_string("Ж"),  # Windows-1251 like every text the game reads, Ж is 0xC6 whatever the system's
        "Style": reg_dword(266),
        "Speed": reg_dword(-5),
    }, {
        "Left": dword(0x32), "Top": dword(0x28), "Score0": dword(256), "Score1": dword(0x6261),
        "Score3": dword(2147483647), "Score5": dword(0xC6), "Style": dword(266), "Speed": dword(-5),
    }),
    ("texts given other types, a skin name without its NUL, no delay", {
        "Name0": reg_dword(0x00636261),
        "Name1": reg_dword(0x41424344),  # no NUL in its four bytes
        "Name2": Raw(b"abcdefgh", REG_QWORD),
        "Name3": Raw(b"ABCDEFGHIJKLMNOP"),  # 16 bytes fit, and the name keeps 15 of them
        # 17 and 33 bytes do not fit, though the first fits the 16 wide characters a text is read into
        "Name4": Raw(b"ABCDEFGHIJKLMNOPQ"),
        "Name5": Raw(bytes(33)),
        "Name6": Raw("Ёжик".encode("cp1251")),
        "Score6": reg_dword(-7),
        "Skin": Raw(b"skin.dll"),
        "LastName": Raw(b"Ali"),
        "Speed": reg_dword(0),
    }, {
        "Name0": name("abc"), "Name1": name("DCBA"), "Name2": name("abcdefgh"), "Name3": name("ABCDEFGHIJKLMNO"),
        "Name6": name("Ёжик"), "Score6": dword(-7), "LastName": name("Ali"), "Speed": dword(0),
    }),
    ("texts at and over their lengths, without their NUL, Cyrillic, a slow speed", {
        "Name0": reg_string("Fifteen letters"),
        "Name1": reg_string("Sixteen letters!"),  # 17 bytes with the NUL
        "Name2": reg_string("Ёжик из тумана!"),
        "Name3": reg_string("Ёжики из тумана!"),
        "Name4": Raw(utf16("Ali"), REG_SZ),
        "Name5": Raw(utf16("Sixteen letters!"), REG_SZ),  # 16 without a NUL fit, and 15 are kept
        "Name6": Raw(utf16("ab\0cd\0\0"), REG_MULTI_SZ),
        "Skin": reg_string("a" * 36 + ".dll"),  # 41 bytes with the NUL
        "LastName": reg_string("Ёжик из тумана!"),
        "Style": reg_dword(0),
        "Speed": reg_dword(200),
    }, {
        "Name0": name("Fifteen letters"), "Name2": name("Ёжик из тумана!"), "Name4": name("Ali"),
        "Name5": name("Sixteen letters"), "Name6": name("ab"), "LastName": name("Ёжик из тумана!"),
        "Style": dword(0), "Speed": dword(200),
    }),
    ("every value valid, the largest speed", {
        **{f"Name{i}": reg_string(f"Игрок {i}") for i in range(10)},
        **{f"Score{i}": reg_dword(1000 - 100 * i) for i in range(10)},
        "Left": reg_dword(30), "Top": reg_dword(20), "Skin": reg_string("skin.dll"), "Style": reg_dword(10),
        "LastName": reg_string("Игрок 3"), "Speed": reg_dword(2147483647),
    }, {
        **{f"Name{i}": name(f"Игрок {i}") for i in range(10)},
        **{f"Score{i}": dword(1000 - 100 * i) for i in range(10)},
        "Left": dword(30), "Top": dword(20), "Style": dword(10), "LastName": name("Игрок 3"),
        "Speed": dword(2147483647),
    }),
]


def run_on_store(session, bin_folder, what, seeded, changed):
    """The game started on the seeded store opens on the table where the store says, Esc ends it without waiting
    out the stored frame delay (up to 2^31 ms), and the key it saves holds all 26 values: the initial ones but for
    `changed`."""
    clean_store(session)
    session.import_registry(reg_key_text(GAME_KEY, {value: data for value, data in seeded.items()
                                                    if not isinstance(data, Raw)}))
    raw = [(value, str(data.kind), data.data.hex()) for value, data in seeded.items() if isinstance(data, Raw)]
    if raw:
        session.wine(Path(bin_folder) / "raw_values.exe", GAME_KEY.split("\\", 1)[1], *itertools.chain(*raw))
    expected = {**INITIAL_STORE, **changed}
    game = Game(session, bin_folder)
    place = (expected["Left"][1], expected["Top"][1])
    check((game.left, game.top) == place, f"{what}: the window opened at {(game.left, game.top)}, expected {place}")
    game.check_opens_on_table()
    pressed = time.monotonic()
    check(game.exit_with_escape() == 0, f"{what}: Esc did not end the game with code 0")
    took = time.monotonic() - pressed
    saved = session.export_registry(GAME_KEY) or {}
    wrong = {value: (saved.get(value), expected.get(value)) for value in {*saved, *expected}
             if saved.get(value) != expected.get(value)}
    check(not wrong, f"{what}: saved as (found, expected) {wrong}")
    print(f"{what}: passed, ended {took:.1f} s after Esc")


def test_stores(session, bin_folder):
    for what, seeded, changed in STORES:
        run_on_store(session, bin_folder, what, seeded, changed)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    started = time.monotonic()
    with wine_session.Session(sys.argv[1]) as wine:
        test_stores(wine, sys.argv[2])
    print(f"stores: passed in {time.monotonic() - started:.1f} s")
