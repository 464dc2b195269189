#!/usr/bin/env python3
"""The Windows game under Wine, driven like a player: window placement and dragging, steering, the settings and
name dialogs, the exit path and the registry it leaves.

game_test.py CASE PREFIX BIN_FOLDER SKIN_BACKGROUND_BMP
    CASE: position, drag, steering, held_escape, settings, dialog_keys, name_entry, exit, old_key, russian_names,
          skin_names, install_folders, session_end
"""
import os
import shutil
import sys
import tempfile
import time
from pathlib import Path

import wine_session
from wine_game import (EXIT_SECONDS, OLD_KEY_LOCATIONS, STILL_FRAMES, STORED_VALUES, Game, check,
                       clean_store, store_keys, wait_for_dialog, wait_until_closed)
from wine_session import (GAME_KEY, Unmet, reg_dword, reg_key_text, reg_string, wait_for_drag, wait_for_exit,
                          wait_until, windows_path)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from skin_text import RUSSIAN_NAMES, name_area, table_names  # noqa: E402

PLAYFIELD = (14, 15, 265, 259)  # inside the walls: left, top, width, height in client pixels
SETTINGS_BUTTON = (390, 139)
# Where a press lands, in client pixels, and whether it drags the window rather than working a button.
PRESSES = [("just below New game", (300, 60), True), ("on the playfield's left frame", (5, 140), True),
           ("on High scores", (390, 90), False)]
DRAG_STEP, DRAG_STEPS = (10, 5), 6
HOLD_PIXELS = 20  # the snake's way in about three frames
GAME_OVER_PIXELS = 5000  # far more than a snake's way, far less than the game-over picture
BACKGROUND_PICTURE = None  # the default skin's background.bmp, from the command line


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
        game.check_opens_on_table()
        check(game.exit_with_escape() == 0, "Esc did not end the game with code 0")


def press_and_move(session, game, spot):
    """The left button pressed at `spot` and the pointer moved in several steps; the button is still held."""
    session.xdotool("mousemove", "--window", game.window, *spot)
    session.xdotool("mousedown", "1")
    for _ in range(DRAG_STEPS):
        session.xdotool("mousemove_relative", "--", *DRAG_STEP)


def test_drag(session, bin_folder):
    """A press outside every menu area drags the window along, one on a button does not; Esc saves the new place."""
    clean_store(session)
    session.import_registry(reg_key_text(GAME_KEY, {"Left": reg_dword(100), "Top": reg_dword(80)}))
    game = Game(session, bin_folder)
    place = (game.left, game.top)
    for where, spot, drags in PRESSES:
        press_and_move(session, game, spot)
        if drags:
            place = (place[0] + DRAG_STEP[0] * DRAG_STEPS, place[1] + DRAG_STEP[1] * DRAG_STEPS)
            wait_for_drag(session.xdotool, lambda: session.geometry(game.window), place,
                          f"the window to follow a press {where} to {place}")
        session.xdotool("mouseup", "1")
        if not drags:
            # A window that stays put shows nothing to wait for: it must not move while the game presents frames,
            # each of which takes all that its queue holds, the press, the moves and the release among them.
            game.wait_for_frames(STILL_FRAMES)
        reached = session.geometry(game.window)[:2]
        check(reached == place, f"after a press {where} and a move the window is at {reached}, expected {place}")
    check(game.exit_with_escape() == 0, "Esc did not end the game with code 0")
    values = session.export_registry(GAME_KEY)
    saved = (values["Left"][1], values["Top"][1])
    check(saved == place, f"the window was left at {place}, saved at {saved}")


def start_run(session, bin_folder):
    """A game with a clean store and a run started in it; returns the game and the run's first picture."""
    clean_store(session)
    game = Game(session, bin_folder)
    table = game.picture(PLAYFIELD)
    session.xdotool("key", "Return")
    return game, wait_until(lambda: changed_playfield(game, table), 20, "the run to start")


def press_and_hold_left(session, game):
    """Left pressed, and held while the snake moves a few steps, so that the game reads it down in several frames;
    it stays down."""
    held_at = game.picture(PLAYFIELD)
    session.xdotool("keydown", "Left")

    def moved():
        changed = len(game.picture(PLAYFIELD).changed_pixels(held_at))
        return changed >= HOLD_PIXELS or Unmet(f"{changed} pixels changed")
    wait_until(moved, 20, "the snake to move while Left is held")


def steering_trail(session, bin_folder, hold_left):
    """Where the snake went in its run: the centre of the pixels that changed until it crashed. The run is
    followed picture by picture rather than timed, so that a busy machine sees the same run."""
    game, start = start_run(session, bin_folder)
    if hold_left:
        press_and_hold_left(session, game)
        session.xdotool("keyup", "Left")
    changed = trail_until_game_over(game, start)
    game.exit_with_escape()
    check(len(changed) > 50, "after Enter the snake does not move")
    centre = (sum(x for x, _ in changed) / len(changed), sum(y for _, y in changed) / len(changed))
    print(f"{'held Left' if hold_left else 'no key'}: {len(changed)} pixels changed around {centre}")
    return centre


def changed_playfield(game, before):
    shown = game.picture(PLAYFIELD)
    return shown if shown.raw != before.raw else Unmet("the playfield as before")


def trail_until_game_over(game, start):
    """The pixels changed since `start` in the last picture before the game-over picture covers the playfield."""
    trails = [[]]

    def game_over():
        changed = game.picture(PLAYFIELD).changed_pixels(start)
        if len(changed) >= GAME_OVER_PIXELS:
            return True
        trails.append(changed)
        return Unmet(f"{len(changed)} pixels changed")
    wait_until(game_over, 30, "the snake to crash and the game-over picture")
    return trails[-1]


def test_steering(session, bin_folder):
    """Holding Left, read through DirectInput, sends the snake elsewhere than a run without it."""
    straight = steering_trail(session, bin_folder, hold_left=False)
    turned = steering_trail(session, bin_folder, hold_left=True)
    distance = abs(straight[0] - turned[0]) + abs(straight[1] - turned[1])
    check(distance > 20, f"the held key made no difference: trails centred at {straight} and {turned}")


def test_held_escape(session, bin_folder):
    """Esc pressed while Left is held, when the frame's wait sleeps through key input, still ends the game."""
    game, _ = start_run(session, bin_folder)
    press_and_hold_left(session, game)
    try:
        check(game.exit_with_escape() == 0, "Esc with Left held did not end the game with code 0")
    finally:
        session.xdotool("keyup", "Left")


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
        state = open_settings(session, bin_folder, game, "the settings dialog")
        shown = {control: state.get(control) for control in expected}
        check(shown == expected, f"with {stored or 'no store'} the dialog shows {shown}, expected {expected}")
        session.xdotool("key", "Escape")
        wait_until_closed(session, bin_folder, "Esc to close the dialog")
        check(game.process.poll() is None, "closing the dialog ended the game")
        check(game.exit_with_escape() == 0, "Esc did not end the game with code 0")


def open_settings(session, bin_folder, game, what):
    """The Settings button clicked; the dialog's state once it shows."""
    session.xdotool("mousemove", "--window", game.window, *SETTINGS_BUTTON, "click", "1")
    return wait_for_dialog(session, bin_folder, what)


VERY_DRUNK_RADIO = (58 / 186, 38 / 142)  # its middle, as fractions of the dialog's layout of 186 by 142 units


def change_settings(session, bin_folder, game, typed):
    """The player picks a radio with the mouse, moves the slider to its end and types over the skin's name with the
    keys, and is left in the skin field."""
    open_settings(session, bin_folder, game, "the settings dialog")
    left, top, width, height = session.geometry(session.xdotool("getactivewindow"))
    session.xdotool("mousemove", str(left + int(VERY_DRUNK_RADIO[0] * width)),
                    str(top + int(VERY_DRUNK_RADIO[1] * height)), "click", "1")
    wait_for_dialog(session, bin_folder, "the radio picked", lambda state: state.get(1003) == 1)
    session.xdotool("key", "Tab")
    wait_for_dialog(session, bin_folder, "the focus on the slider", lambda state: state["focus"] == 1004)
    session.xdotool("key", "Home")
    session.xdotool("key", "Tab", "Tab")
    wait_for_dialog(session, bin_folder, "the focus in the skin field", lambda state: state["focus"] == 1014)
    session.xdotool("type", typed)
    wait_for_dialog(session, bin_folder, "the typed skin and the moved slider",
                    lambda state: (state.get(1014), state.get(1004)) == (typed, 0))


def test_dialog_keys(session, bin_folder):
    """Enter in a text field is OK; Esc keeps nothing of what was changed, in the registry or the next opening.
    Enter in the name field: name_entry."""
    old = {1002: 1, 1003: 0, 1004: 71, 1014: "skin.dll"}
    cases = [("Return", "skin", (10, 101, "skin")), ("Escape", "other.dll", (12, 30, "skin.dll"))]
    for key, typed, stored in cases:
        clean_store(session)
        game = Game(session, bin_folder)
        change_settings(session, bin_folder, game, typed)
        session.xdotool("key", key)
        wait_until_closed(session, bin_folder, f"{key} to close the settings dialog")
        if key == "Escape":
            state = open_settings(session, bin_folder, game, "the settings dialog again")
            shown = {control: state.get(control) for control in old}
            check(shown == old, f"after Esc the next opening shows {shown}, expected {old}")
            session.xdotool("key", "Escape")
            wait_until_closed(session, bin_folder, "Esc to close the settings dialog again")
        check(game.exit_with_escape() == 0, "Esc did not end the game with code 0")
        values = session.export_registry(GAME_KEY)
        saved = (values["Style"][1], values["Speed"][1], values["Skin"][1])
        check(saved == stored, f"{key} in the skin field saved {saved}, expected {stored}")
    game, _ = start_before_a_table(session, bin_folder, [("Ace", 1000)])
    session.xdotool("key", "Return")
    wait_for_dialog(session, bin_folder, "the name dialog after the crash", lambda state: 1000 in state)
    session.xdotool("type", "Zoe")
    wait_for_dialog(session, bin_folder, "the typed name in the edit", lambda state: "Zoe" in state.get(1000))
    session.xdotool("key", "Escape")
    wait_until_closed(session, bin_folder, "Esc to close the name dialog")
    check(game.exit_with_escape() == 0, "Esc did not end the game with code 0")
    values = session.export_registry(GAME_KEY)
    got = (values["Name1"][1], values["LastName"][1])
    check(got == ("ANONIMOUS", "ANONIMOUS"), f"Esc in the name dialog entered {got}")


def start_before_a_table(session, bin_folder, top):
    """The fastest game, over soonest, with the last name "Ёжик" and a table of the `top` entries over low ones
    (Low<place>, -place), so that any run enters it below them; returns the game and the table."""
    clean_store(session)
    table = top + [(f"Low{i}", -i) for i in range(len(top), 10)]
    seeded = {"LastName": reg_string("Ёжик"), "Speed": reg_dword(1)}
    for i, (name, score) in enumerate(table):
        seeded.update({f"Name{i}": reg_string(name), f"Score{i}": reg_dword(score)})
    session.import_registry(reg_key_text(GAME_KEY, seeded))
    return Game(session, bin_folder), table


def test_name_entry(session, bin_folder):
    """A run that enters the table: the name dialog opens with the last name, and the name typed takes the run's
    place in the table, the entries below it moving down one."""
    game, table = start_before_a_table(session, bin_folder, [("Ace", 1000), ("Bee", 900)])
    session.xdotool("key", "Return")
    # The snake runs straight into the wall; whatever it ate on the way, it scores below 900 and above -2.
    state = wait_for_dialog(session, bin_folder, "the name dialog after the crash", lambda state: 1000 in state)
    check((state[1000], state["focus"], state["owner"]) == ("Ёжик", 1000, "window"),
          f"the name dialog opened as {state}, expected the last name in the focused edit, owned by the game")
    session.xdotool("key", "Home", "shift+End")
    session.xdotool("type", "Zoe")
    wait_for_dialog(session, bin_folder, "the typed name in the edit", lambda state: state.get(1000) == "Zoe")
    session.xdotool("key", "Return")
    wait_until_closed(session, bin_folder, "Enter to close the name dialog")
    check(game.exit_with_escape() == 0, "Esc did not end the game with code 0")
    values = session.export_registry(GAME_KEY)
    score = values["Score2"][1]
    expected = table[:2] + [("Zoe", score)] + table[2:9]
    got = [(values[f"Name{i}"][1], values[f"Score{i}"][1]) for i in range(10)]
    check(got == expected and 0 <= score < 900, f"the table saved is {got}, expected {expected}")
    check(values["LastName"][1] == "Zoe", f"the last name saved is {values['LastName'][1]}")


def test_exit(session, bin_folder):
    """Esc ends the game with code 0 and leaves all 26 values in the user's key, and no half-made save beside it."""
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
    keys = list(store_keys(session))
    check(keys == ["Tavrik"], f"the save left the keys {keys}")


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


def test_russian_names(session, bin_folder):
    """Cyrillic names and punctuation show in the table in the skin's font; № has no cell and stays blank."""
    clean_store(session)
    session.import_registry(reg_key_text(GAME_KEY, {f"Name{i}": reg_string(name)
                                                    for i, name in enumerate(RUSSIAN_NAMES)}))
    game = Game(session, bin_folder)
    expected = table_names(os.path.dirname(BACKGROUND_PICTURE), RUSSIAN_NAMES)
    for i, name in enumerate(RUSSIAN_NAMES):
        check(game.picture(name_area(i)).raw == expected.region(*name_area(i)),
              f"the name {name!r} is not drawn as its glyphs")
    check(game.exit_with_escape() == 0, "Esc did not end the game with code 0")


def test_skin_names(session, bin_folder):
    """A skin named in Cyrillic, and one named without its .dll, open; the name is kept as typed."""
    # Short, so that the whole path fits the settings' 29 characters.
    folder = tempfile.mkdtemp(prefix="tw", dir="/tmp")
    try:
        for name in ("скин.dll", "myskin.dll"):
            shutil.copy(os.path.join(bin_folder, "skin.dll"), os.path.join(folder, name))
        for typed in ("скин.dll", "myskin"):
            path = windows_path(Path(folder, typed))
            clean_store(session)
            session.import_registry(reg_key_text(GAME_KEY, {"Skin": reg_string(path)}))
            game = Game(session, bin_folder)
            game.check_opens_on_table()
            check(game.exit_with_escape() == 0, "Esc did not end the game with code 0")
            check(session.export_registry(GAME_KEY)["Skin"] == ("sz", path), f"the skin name {path} was not kept")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


# Where the game is installed, with the locale of the system it runs on, which gives the ANSI code page: Cyrillic,
# Greek and Chinese letters on a Western system (1252) and on a Chinese one (936, two bytes a letter), neither of which
# holds them all; on a Russian system (1251) a folder past MAX_PATH.
INSTALL_FOLDERS = [("en_US.UTF-8", ["Игры Ελλάδα 游戏"]), ("zh_CN.UTF-8", ["Игры Ελλάδα 游戏"]),
                   ("ru_RU.UTF-8", ["Игры", "a" * 120, "b" * 120])]


def test_install_folders(session, bin_folder):
    """The game installed under a folder its system's code page cannot spell, or a long one, and started from
    another folder, finds the default skin beside it and opens."""
    for locale, parts in INSTALL_FOLDERS:
        with tempfile.TemporaryDirectory(prefix="tw") as outside:
            system = wine_session.locale_environment(locale, outside)
            folder = Path(outside, *parts)
            folder.mkdir(parents=True)
            for name in ("tavrik.exe", "skin.dll"):
                shutil.copy(Path(bin_folder, name), folder)
            clean_store(session)
            process = session.start(folder / "tavrik.exe", environment=system, folder=outside)
            try:
                game = Game(session, bin_folder, process)
            except AssertionError as error:
                raise AssertionError(f"installed in {folder} on {locale}: {error}") from None
            check(game.exit_with_escape() == 0, f"installed in {folder} on {locale}: Esc did not end the game")


def test_session_end(session, bin_folder):
    """A logout while the name dialog is open: the run enters the table under the name typed so far, and the game
    saves its whole key and ends, as through Esc; also when the session's end comes right behind the question
    whether it may end, before the name dialog that the question closed has returned."""
    for how in ([], ["at-once"]):
        game, _ = start_before_a_table(session, bin_folder, [("Ace", 1000)])
        session.xdotool("key", "Return")
        wait_for_dialog(session, bin_folder, "the name dialog after the crash", lambda state: 1000 in state)
        session.xdotool("key", "End")
        session.xdotool("type", "Zoe")
        # The keys reach the dialog through the X server and Wine after xdotool has sent them.
        wait_for_dialog(session, bin_folder, "the typed name in the edit", lambda state: state.get(1000) == "ЁжикZoe")
        ended = session.wine(Path(bin_folder) / "session_end.exe", *how, check=False)
        check(ended.returncode == 0, f"the session's end {how} was not accepted: {ended.stdout.decode().strip()}")
        code = wait_for_exit(game.process, EXIT_SECONDS, "the game to end with the session")
        check(code == 0, f"the game ended with code {code}")
        values = session.export_registry(GAME_KEY) or {}
        check(sorted(values) == sorted(STORED_VALUES), f"the key holds {list(values)}")
        got = [values[f"Name{i}"][1] for i in range(3)] + [values["LastName"][1]]
        check(got == ["Ace", "ЁжикZoe", "Low1", "ЁжикZoe"], f"the session's end {how}: the table and last name saved "
              f"are {got}")
        check((values["Left"][1], values["Top"][1]) == (game.left, game.top), "the window position was not saved")


CASES = {"position": test_position, "drag": test_drag, "steering": test_steering, "held_escape": test_held_escape,
         "settings": test_settings, "dialog_keys": test_dialog_keys,
         "name_entry": test_name_entry, "exit": test_exit, "old_key": test_old_key,
         "russian_names": test_russian_names, "skin_names": test_skin_names, "install_folders": test_install_folders,
         "session_end": test_session_end}

if __name__ == "__main__":
    if len(sys.argv) != 5 or sys.argv[1] not in CASES:
        sys.exit(__doc__)
    BACKGROUND_PICTURE = sys.argv[4]
    started = time.monotonic()
    with wine_session.Session(sys.argv[2]) as wine:
        CASES[sys.argv[1]](wine, sys.argv[3])
    print(f"{sys.argv[1]}: passed in {time.monotonic() - started:.1f} s")
