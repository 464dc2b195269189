#!/usr/bin/env python3
"""The Windows game's error boxes under Wine: a skin file that cannot be loaded, and a save that cannot be written.

error_box_test.py CASE PREFIX BIN_FOLDER      CASE: missing_skin, refused_skin, failed_save
"""
import shutil
import sys
import tempfile
import time
from pathlib import Path

import wine_session
from wine_game import (EXIT_SECONDS, Game, check, clean_store, start_game, store_keys, wait_for_dialog,
                       wait_until_closed)
from wine_session import (GAME_KEY, Unmet, reg_dword, reg_key_text, reg_string, wait_for_exit, wait_until,
                          windows_path)

SKIN_ERROR = ("Не могу загрузить библиотеку ресурсов\nПроверьте наличие файла в текущем каталоге.\n\n"
              "Проверьте правильность указания имени файла.\n\n")
MISSING_SKIN_ERROR = SKIN_ERROR + "Причина: файл не найден."
SAVE_ERROR = "Не могу сохранить настройки и таблицу рекордов."
SKIN_EDIT = 1014


def close_error_box(session, bin_folder, text, owner):
    """Checks the open error box's caption, text and owner, then closes it with Enter."""
    box = wait_for_dialog(session, bin_folder, "the error box", lambda state: state["title"] == "Error")
    shown = text.replace("\n", "\\n")
    check(shown in box.values(), f"the error box does not say {text!r}: {box}")
    check(box["owner"] == owner, f"the error box is owned by {box['owner']}, expected {owner}")
    check(session.xdotool("search", "--onlyvisible", "--name", "^Error$", check=False),
          "no window with the caption Error is on the screen")
    session.xdotool("key", "Return")
    wait_until_closed(session, bin_folder, "Enter to close the error box", lambda state: state["title"] == "Error")


def skin_dialog(session, bin_folder):
    return wait_for_dialog(session, bin_folder, "the settings dialog", lambda state: SKIN_EDIT in state)


def tab_to(session, bin_folder, control, most_presses=8):
    """Tab from the dialog's focus round its controls to `control`; tabbing into an edit selects its text."""
    focus = wait_for_dialog(session, bin_folder, "the dialog to tab in").get("focus")
    for _ in range(most_presses):
        session.xdotool("key", "Tab")
        focus = wait_for_dialog(session, bin_folder, f"Tab to move the focus from control {focus}",
                                lambda state, before=focus: state.get("focus") != before).get("focus")
        if focus == control:
            return
    raise AssertionError(f"{most_presses} presses of Tab did not reach control {control}")


def test_missing_skin(session, bin_folder):
    """A missing skin file: the error box, then the settings dialog with no owner, again after Cancel; a loadable
    name typed there and OK open the game on the table, and the name is saved."""
    clean_store(session)
    session.import_registry(reg_key_text(GAME_KEY, {"Skin": reg_string("missing.dll")}))
    process = start_game(session, bin_folder)
    close_error_box(session, bin_folder, MISSING_SKIN_ERROR, owner="none")
    state = skin_dialog(session, bin_folder)
    check((state[SKIN_EDIT], state["owner"]) == ("missing.dll", "none"),
          f"the settings dialog opened as {state}, expected the missing name and no owner")
    session.xdotool("key", "Escape")
    close_error_box(session, bin_folder, MISSING_SKIN_ERROR, owner="none")
    skin_dialog(session, bin_folder)
    tab_to(session, bin_folder, SKIN_EDIT)
    session.xdotool("type", "skin.dll")
    wait_for_dialog(session, bin_folder, "the typed name in the edit", lambda state: state.get(SKIN_EDIT) == "skin.dll")
    session.xdotool("key", "Return")
    game = Game(session, bin_folder, process)
    game.check_opens_on_table()
    check(game.exit_with_escape() == 0, "Esc did not end the game with code 0")
    check(session.export_registry(GAME_KEY)["Skin"] == ("sz", "skin.dll"), "the typed skin name was not saved")


def test_refused_skin(session, bin_folder):
    """A file that is no skin: the error box adds why, and the settings dialog follows."""
    folder = tempfile.mkdtemp(prefix="tw", dir="/tmp")  # short: the whole path fits the settings' 29 characters
    try:
        Path(folder, "notes.dll").write_text("not a skin")
        clean_store(session)
        path = windows_path(Path(folder, "notes.dll"))
        session.import_registry(reg_key_text(GAME_KEY, {"Skin": reg_string(path)}))
        start_game(session, bin_folder)
        close_error_box(session, bin_folder, SKIN_ERROR + "Причина: файл не является библиотекой ресурсов.",
                        owner="none")
        check(skin_dialog(session, bin_folder)[SKIN_EDIT] == path, "the settings dialog does not hold the name")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def test_failed_save(session, bin_folder):
    """A save that cannot be written: the error box says so at exit and the values stored before stay as they
    were. Under a volatile key no lasting key can be made, so the save's new key cannot be created there."""
    clean_store(session)
    session.start(Path(bin_folder) / "volatile_keys.exe", r"Software\Kestrova", r"Software\Kestrova\Tavrik")
    wait_until(lambda: session.export_registry(GAME_KEY) is not None or Unmet(f"no key {GAME_KEY}"), 20,
               "the volatile keys")
    stored = {"Name0": ("sz", "Ёжик"), "Score0": ("dword", 999), "Speed": ("dword", 45)}
    session.import_registry(reg_key_text(GAME_KEY, {"Name0": reg_string("Ёжик"), "Score0": reg_dword(999),
                                                    "Speed": reg_dword(45)}))
    game = Game(session, bin_folder)
    session.xdotool("key", "Escape")
    close_error_box(session, bin_folder, SAVE_ERROR, owner="window")
    check(wait_for_exit(game.process, EXIT_SECONDS, "the game to end after the error box") == 0,
          "after the error box the game did not end with code 0")
    values = session.export_registry(GAME_KEY)
    check(values == stored, f"after the failed save the key holds {values}, expected {stored}")
    keys = list(store_keys(session))
    check(keys == ["Tavrik"], f"the failed save left the keys {keys}")


CASES = {"missing_skin": test_missing_skin, "refused_skin": test_refused_skin, "failed_save": test_failed_save}

if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] not in CASES:
        sys.exit(__doc__)
    started = time.monotonic()
    with wine_session.Session(sys.argv[2]) as wine:
        CASES[sys.argv[1]](wine, sys.argv[3])
    print(f"{sys.argv[1]}: passed in {time.monotonic() - started:.1f} s")
