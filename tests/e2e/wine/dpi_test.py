#!/usr/bin/env python3
"""The Windows game under Wine at the desktop DPIs of today's screens: the window sized by a whole factor, its
picture in sharp blocks, the mouse working in skin pixels, and every dialog text whole.

dpi_test.py CASE PREFIX BIN_FOLDER SKIN_BACKGROUND_BMP      CASE: window, dialogs, links
"""
import os
import sys
import time
from pathlib import Path

import wine_session
from wine_game import DIALOG_SECONDS, Game, check, clean_store, dialog_state
from wine_session import GAME_KEY, Unmet, reg_dword, reg_key_text, wait_for_drag, wait_until

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import link_look  # noqa: E402  (shared with the GTK tests, one folder up)

SCREEN = (1600, 1000)  # room for the window at factor 2
# Each desktop DPI and the factor the game shows its skin at: the nearest whole one, halves rounded down.
DPI_FACTORS = [(96, 1), (144, 1), (192, 2)]
SETTINGS_BUTTON = (390, 139)  # in skin pixels
SCORE_PANEL = (450, 257)      # opens the About dialog
ABOUT_TITLE = "^О программе\\.\\.\\.$"
EMPTY_SPOT = (300, 60)        # just below New game: a press there drags
DRAG_STEP, DRAG_STEPS = (10, 5), 6
SKIN_EDIT = 1014


def drag(session, game, spot):
    """Presses at spot and moves the pointer on; returns where the window arrived once the button is released."""
    place = (game.left + DRAG_STEP[0] * DRAG_STEPS, game.top + DRAG_STEP[1] * DRAG_STEPS)
    session.xdotool("mousemove", "--window", game.window, *spot)
    session.xdotool("mousedown", "1")
    for _ in range(DRAG_STEPS):
        session.xdotool("mousemove_relative", "--", *DRAG_STEP)
    wait_for_drag(session.xdotool, lambda: session.geometry(game.window), place, f"the window to follow to {place}")
    session.xdotool("mouseup", "1")
    return session.geometry(game.window)[:2]


def check_menu_and_drag(session, bin_folder, game, factor):
    """A click on Settings opens its dialog, a press beside the menu drags; both at the window's own scale."""
    spot = (SETTINGS_BUTTON[0] * factor, SETTINGS_BUTTON[1] * factor)
    session.xdotool("mousemove", "--window", game.window, *spot, "click", "1")
    state = wait_until(lambda: dialog_state(session, bin_folder) or Unmet("no dialog"), DIALOG_SECONDS,
                       f"the settings dialog after a click at {spot}")
    check(SKIN_EDIT in state, f"a click on Settings at factor {factor} opened {state}")
    session.xdotool("key", "Escape")
    wait_until(lambda: dialog_state(session, bin_folder) is None, DIALOG_SECONDS, "Esc to close the dialog")
    reached = drag(session, game, (EMPTY_SPOT[0] * factor, EMPTY_SPOT[1] * factor))
    expected = (game.left + DRAG_STEP[0] * DRAG_STEPS, game.top + DRAG_STEP[1] * DRAG_STEPS)
    check(reached == expected, f"at factor {factor} a drag took the window to {reached}, expected {expected}")
    return reached


def test_window(session, bin_folder):
    background = wine_session.bmp_size(BACKGROUND_PICTURE)
    for dpi, factor in DPI_FACTORS:
        session.set_dpi(dpi)
        clean_store(session)
        session.import_registry(reg_key_text(GAME_KEY, {"Left": reg_dword(100), "Top": reg_dword(80)}))
        game = Game(session, bin_folder)
        expected = (background[0] * factor, background[1] * factor)
        check((game.width, game.height) == expected,
              f"at {dpi} DPI the window is {game.width}x{game.height}, expected {expected[0]}x{expected[1]}")
        check((game.left, game.top) == (100, 80), f"at {dpi} DPI the window opened at {(game.left, game.top)}")
        blurred = game.picture((0, 0, game.width, game.height)).blocks_not_uniform(factor)
        check(blurred == 0, f"at {dpi} DPI {blurred} of the {factor}x{factor} blocks are not uniform")
        moved_to = check_menu_and_drag(session, bin_folder, game, factor)
        check(game.exit_with_escape() == 0, "Esc did not end the game with code 0")
        values = session.export_registry(GAME_KEY)
        saved = (values["Left"][1], values["Top"][1])
        check(saved == moved_to, f"at {dpi} DPI the window was left at {moved_to}, saved at {saved}")
        print(f"{dpi} DPI: window {game.width}x{game.height}, blocks uniform, menu and drag work")


def test_dialogs(session, bin_folder):
    """Each static text of each dialog fits its control, measured with the dialog's own font."""
    failures = []
    for dpi, _ in DPI_FACTORS:
        session.set_dpi(dpi)
        probe = session.wine(Path(bin_folder) / "dialog_fit_probe.exe", Path(bin_folder) / "tavrik.exe", check=False)
        lines = probe.stdout.decode("utf-8").splitlines()
        cut = [line for line in lines if not line.startswith("fits")]
        check(lines and lines[0] == f"desktop {dpi} DPI", f"the probe ran at {lines[:1]}, expected {dpi} DPI")
        if probe.returncode != 0:
            failures += [f"at {dpi} DPI: {line}" for line in cut[1:]] or [f"at {dpi} DPI the probe failed"]
        print(f"{dpi} DPI: {len(lines) - len(cut)} texts fit")
    check(not failures, "texts that do not fit their controls:\n" + "\n".join(failures))


def test_links(session, bin_folder):
    """The About dialog's two addresses are underlined in the link colour and show another pointer than the text
    beside them."""
    for dpi, factor in DPI_FACTORS:
        session.set_dpi(dpi)
        clean_store(session)
        game = Game(session, bin_folder)
        spot = (SCORE_PANEL[0] * factor, SCORE_PANEL[1] * factor)
        session.xdotool("mousemove", "--window", game.window, *spot, "click", "1")
        found = wait_until(lambda: session.xdotool("search", "--onlyvisible", "--name", ABOUT_TITLE, check=False)
                           or Unmet("no window of that title"), DIALOG_SECONDS, "the About dialog")
        left, top, width, height = session.geometry(found.split()[0])

        def two_underlines():
            shot = session.screenshot(left, top, width, height)
            found = link_look.address_underlines(width, height, shot.pixel)
            return found if len(found) == 2 else Unmet(f"underlines in the link colour: {found}")
        lines = wait_until(two_underlines, DIALOG_SECONDS, f"at {dpi} DPI one underline under each address")
        for start, end, y in lines:
            session.xdotool("mousemove", left + start - 12 * factor, top + y - 3 * factor)
            beside = link_look.pointer_shape(session.display)
            session.xdotool("mousemove", left + (start + end) // 2, top + y - 3 * factor)
            wait_until(lambda: link_look.pointer_shape(session.display) != beside or Unmet("the shape beside it"),
                       DIALOG_SECONDS, f"at {dpi} DPI the pointer to change its shape over the link under row {y}")
        session.xdotool("key", "Return")
        wait_until(lambda: dialog_state(session, bin_folder) is None, DIALOG_SECONDS, "Enter to close the About dialog")
        check(game.exit_with_escape() == 0, "Esc did not end the game with code 0")
        print(f"{dpi} DPI: both links underlined in the link colour, with their own pointer")


CASES = {"window": test_window, "dialogs": test_dialogs, "links": test_links}
BACKGROUND_PICTURE = None  # the default skin's background.bmp, from the command line

if __name__ == "__main__":
    if len(sys.argv) != 5 or sys.argv[1] not in CASES:
        sys.exit(__doc__)
    BACKGROUND_PICTURE = sys.argv[4]
    started = time.monotonic()
    with wine_session.Session(sys.argv[2], screen=SCREEN) as wine:
        try:
            CASES[sys.argv[1]](wine, sys.argv[3])
        finally:
            wine.set_dpi(96)  # the other tests share the prefix
    print(f"{sys.argv[1]}: passed in {time.monotonic() - started:.1f} s")
