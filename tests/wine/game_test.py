#!/usr/bin/env python3
"""The Windows game under Wine, driven like a player: window placement, steering, the settings dialog, the exit
path and the registry it leaves.

game_test.py CASE PREFIX BIN_FOLDER SKIN_BACKGROUND_BMP      CASE: position, steering, settings, exit, old_key
"""
import sys
import time
from pathlib import Path

import wine_session
from wine_session import GAME_KEY, OLD_MACHINE_KEY, reg_dword, reg_key_text, reg_string, wait_for

OLD_KEY_LOCATIONS = {
    "64-bit machine view": OLD_MACHINE_KEY,
    "32-bit machine view": r"HKEY_LOCAL_MACHINE\Software\Wow6432Node\Kestrova\Tavrik",
    "virtual store": r"HKEY_CURRENT_USER\Software\Classes\VirtualStore\MACHINE\SOFTWARE\WOW6432Node\Kestrova\Tavrik",
}
PLAYFIELD = (14, 15, 265, 259)  # inside the walls: left, top, width, height in client pixels
SETTINGS_BUTTON = (390, 139)
BACKGROUND_PICTURE = None  # the default skin's background.bmp, from the command line
STORED_VALUES = (["Top", "Left"] + [f"{kind}{i}" for i in range(10) for kind in ("Name", "Score")]
                 + ["Skin", "Style", "Speed", "LastName"])


class Game:
    """One run of tavrik.exe in a session: started on a clean store, ended by Esc."""

    def __init__(self, session, bin_folder):
        self.session, self.bin = session, Path(bin_folder)
        self.process = session.start(self.bin / "tavrik.exe")
        self.window = session.game_window()
        self.left, self.top, self.width, self.height = session.geometry(self.window)
        time.sleep(0.5)  # the first frames

    def picture(self, area):
        x, y, width, height = area
        return self.session.screenshot(self.left + x, self.top + y, width, height)

    def exit_with_escape(self):
        self.session.xdotool("key", "Escape")
        try:
            return self.process.wait(timeout=20)
        except Exception:
            raise AssertionError("Esc did not end the game")


def clean_store(session):
    for key in [GAME_KEY, *OLD_KEY_LOCATIONS.values()]:
        session.delete_key(key)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def test_position(session, bin_folder):
    """The window opens where it was left, the size of the skin's background; unseen places fall back."""
    background = wine_session.bmp_size(BACKGROUND_PICTURE)
    cases = [((60, 40), (60, 40)), ((5000, 5000), (0, 0)), ((-3000, 100), (0, 0))]
    for (left, top), expected in cases:
        clean_store(session)
        session.import_registry(reg_key_text(GAME_KEY, {"Left": reg_dword(left), "Top": reg_dword(top)}))
        game = Game(session, bin_folder)
        check((game.left, game.top) == expected,
              f"saved at {(left, top)}: the window opened at {(game.left, game.top)}, expected {expected}")
        check((game.width, game.height) == background,
              f"window {game.width}x{game.height}, the skin's background is {background}")
        whole = (0, 0, game.width, game.height)
        first, later = game.picture(whole), (time.sleep(0.4), game.picture(whole))[1]
        check(first.distinct_colours() > 16, "the window shows no picture")
        check(first.raw == later.raw, "the opening picture moves: the game did not open on the table")
        check(game.exit_with_escape() == 0, "Esc did not end the game with code 0")


def steering_trail(session, bin_folder, hold_left):
    """Where the snake went in the first second of a run: the centre of the pixels that changed."""
    clean_store(session)
    game = Game(session, bin_folder)
    session.xdotool("key", "Return")
    time.sleep(0.15)
    start = game.picture(PLAYFIELD)
    if hold_left:
        session.xdotool("keydown", "Left")
        time.sleep(0.1)
        session.xdotool("keyup", "Left")
    time.sleep(0.8)
    changed = game.picture(PLAYFIELD).changed_pixels(start)
    game.exit_with_escape()
    check(len(changed) > 50, "after Enter the snake does not move")
    centre = (sum(x for x, _ in changed) / len(changed), sum(y for _, y in changed) / len(changed))
    print(f"{'held Left' if hold_left else 'no key'}: {len(changed)} pixels changed around {centre}")
    return centre


def test_steering(session, bin_folder):
    """Holding Left, read through DirectInput, sends the snake elsewhere than a run without it."""
    straight = steering_trail(session, bin_folder, hold_left=False)
    turned = steering_trail(session, bin_folder, hold_left=True)
    distance = abs(straight[0] - turned[0]) + abs(straight[1] - turned[1])
    check(distance > 20, f"the held key made no difference: trails centred at {straight} and {turned}")


def dialog_state(session, bin_folder):
    result = session.wine(Path(bin_folder) / "dialog_probe.exe", check=False)
    if result.returncode != 0:
        return None
    state = {}
    for line in result.stdout.decode("utf-8").splitlines():
        fields = line.split(" ", 2)
        if fields[0] == "focus":
            state["focus"] = int(fields[1])
        elif fields[1] in ("slider", "button"):
            state[int(fields[0])] = int(fields[2].split(" ")[0])
        else:
            state[int(fields[0])] = fields[2] if len(fields) > 2 else ""
    return state


def test_settings(session, bin_folder):
    """The Settings button opens the dialog with the stored settings; Esc closes it and the game goes on."""
    cases = [
        ({}, {1001: 0, 1002: 1, 1003: 0, 1004: 71, 1012: 0, 1013: "71", 1014: "skin.dll", "focus": 1}),
        ({"Style": reg_dword(10), "Speed": reg_dword(200)}, {1001: 0, 1003: 1, 1004: 0, 1013: "-99"}),
    ]
    for stored, expected in cases:
        clean_store(session)
        if stored:
            session.import_registry(reg_key_text(GAME_KEY, stored))
        game = Game(session, bin_folder)
        session.xdotool("mousemove", "--window", game.window, *SETTINGS_BUTTON, "click", "1")
        state = wait_for(lambda: dialog_state(session, bin_folder), 15, "the settings dialog")
        shown = {control: state.get(control) for control in expected}
        check(shown == expected, f"with {stored or 'no store'} the dialog shows {shown}, expected {expected}")
        session.xdotool("key", "Escape")
        wait_for(lambda: dialog_state(session, bin_folder) is None, 10, "Esc to close the dialog")
        check(game.process.poll() is None, "closing the dialog ended the game")
        check(game.exit_with_escape() == 0, "Esc did not end the game with code 0")


def test_exit(session, bin_folder):
    """Esc ends the game with code 0 and leaves all 26 values in the user's key."""
    clean_store(session)
    game = Game(session, bin_folder)
    check(game.exit_with_escape() == 0, "Esc did not end the game with code 0")
    listing = session.wine("reg", "query", GAME_KEY).stdout.decode("utf-8", "replace")
    listed = [line.split()[0] for line in listing.splitlines() if line.startswith("    ")]
    check(sorted(listed) == sorted(STORED_VALUES), f"reg query lists {listed}")
    values = session.export_registry(GAME_KEY)
    for name in STORED_VALUES:
        kind = "sz" if name.startswith(("Name", "Skin", "LastName")) else "dword"
        check(values[name][0] == kind, f"{name} is stored as {values[name][0]}, expected {kind}")
    check(values["Skin"][1] == "skin.dll" and values["Speed"][1] == 30, f"settings saved as {values}")
    check((values["Left"][1], values["Top"][1]) == (game.left, game.top), "the window position was not saved")


def test_old_key(session, bin_folder):
    """A table kept by an older version for the whole machine is read on the first start and saved for the user."""
    seeded = {"Name0": reg_string("Ёжик"), "Score0": reg_dword(999), "Speed": reg_dword(45),
              "LastName": reg_string("Ёжик")}
    for place, key in OLD_KEY_LOCATIONS.items():
        clean_store(session)
        session.import_registry(reg_key_text(key, seeded))
        game = Game(session, bin_folder)
        check(game.exit_with_escape() == 0, "Esc did not end the game with code 0")
        values = session.export_registry(GAME_KEY) or {}
        got = {name: values.get(name, (None, None))[1] for name in seeded}
        expected = {"Name0": "Ёжик", "Score0": 999, "Speed": 45, "LastName": "Ёжик"}
        check(got == expected, f"from the {place} the user's key holds {got}, expected {expected}")


CASES = {"position": test_position, "steering": test_steering, "settings": test_settings, "exit": test_exit,
         "old_key": test_old_key}

if __name__ == "__main__":
    if len(sys.argv) != 5 or sys.argv[1] not in CASES:
        sys.exit(__doc__)
    BACKGROUND_PICTURE = sys.argv[4]
    started = time.monotonic()
    with wine_session.Session(sys.argv[2]) as wine:
        CASES[sys.argv[1]](wine, sys.argv[3])
    print(f"{sys.argv[1]}: passed in {time.monotonic() - started:.1f} s")
