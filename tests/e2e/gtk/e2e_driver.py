#!/usr/bin/env python3
"""End-to-end scenarios of the real game: python3 e2e_driver.py --game PATH --skin-sources DIR SCENARIO."""

import argparse
import os
import signal
import subprocess
import sys
import tempfile

from game_session import WINDOW_SECONDS, GameSession, Picture, TestFailure, Unmet, wait_for_drag, wait_until

# Client rectangles (x, y, width, height) of the default skin's layout.
DEAD_AREA = (13, 14, 267, 261)    # where the game-over picture is drawn
TABLE_AREA = (13, 25, 250, 235)   # the ten names and scores
SETTINGS_BUTTON = (390, 139)
EMPTY_SPOT = (150, 282)           # below the playfield's table, outside every menu area

STORE_NAMES = (["Top", "Left"] + [name for i in range(10) for name in ("Name%d" % i, "Score%d" % i)] +
               ["Skin", "Style", "Speed", "LastName"])


def read_bmp(path):
    """A 24-bit Windows bitmap as a Picture."""
    with open(path, "rb") as file:
        data = file.read()
    offset = int.from_bytes(data[10:14], "little")
    width = int.from_bytes(data[18:22], "little", signed=True)
    height = int.from_bytes(data[22:26], "little", signed=True)
    if int.from_bytes(data[28:30], "little") != 24:
        raise TestFailure(path + " is not a 24-bit bitmap")
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        source_row = abs(height) - 1 - y if height > 0 else y
        row = data[offset + source_row * stride:offset + source_row * stride + width * 3]
        rows.append(bytes(b for i in range(0, len(row), 3) for b in (row[i + 2], row[i + 1], row[i])))
    return Picture(width, abs(height), b"".join(rows))


class Skin:
    def __init__(self, folder):
        self.background = read_bmp(os.path.join(folder, "background.bmp"))
        dead = read_bmp(os.path.join(folder, "deadscreen.bmp"))
        x, y, width, height = DEAD_AREA
        # The game-over picture is ORed onto the background.
        under = self.background.region(x, y, width, height)
        self.dead_area = bytes(a | b for a, b in zip(under, dead.region(0, 0, width, height)))


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def shows_dead_screen(session, skin):
    return session.screenshot().region(*DEAD_AREA) == skin.dead_area


def low_score_store():
    store = {"LastName": "Tester"}
    for i in range(10):
        store["Name%d" % i] = "Low"
        store["Score%d" % i] = -1
    return store


def opens_on_table(game, skin):
    with GameSession(game, {"Left": 90, "Top": 60}) as session:
        check(session.geometry() == (90, 60, skin.background.width, skin.background.height),
              "window at %s, expected the saved place and the background's size" % (session.geometry(),))
        first = session.screenshot()
        # Frames rather than time, so that a busy machine's slower game is watched as long: a run would move.
        session.wait_for_frames(15)
        second = session.screenshot()
        check(first.region(*DEAD_AREA) == second.region(*DEAD_AREA), "the playfield moves: not the table")
        check(first.region(*TABLE_AREA) != skin.background.region(*TABLE_AREA), "no table drawn")
        check(first.region(*DEAD_AREA) != skin.dead_area, "the game-over picture instead of the table")
    # A place no monitor shows falls back to the screen's corner.
    with GameSession(game, {"Left": 5000, "Top": -3000}) as session:
        check(session.geometry()[:2] == (0, 0), "off-screen window at %s" % (session.geometry(),))


def run_ends_on_dead_screen(game, skin):
    with GameSession(game) as session:
        table = session.screenshot().region(*DEAD_AREA)
        session.key("Return")
        wait_until(lambda: session.screenshot().region(*DEAD_AREA) != table or Unmet("the table still shown"),
                   WINDOW_SECONDS, "the run to start")
        wait_until(lambda: shows_dead_screen(session, skin) or Unmet("no game-over picture"), 40,
                   "the game-over picture")


def name_enters_table(game, skin):
    with GameSession(game, low_score_store()) as session:
        session.key("Return")
        # The run lasts until the snake hits the wall.
        dialog = session.wait_for_dialog(40)
        session.wait_for_focus(dialog, "the name dialog's focus")
        check(not shows_dead_screen(session, skin), "the game-over picture behind the name dialog")
        # The edit holds the last name: what is typed after it lengthens it.
        session.key("End")
        session.type_text("Аня")
        session.key("Return")
        session.wait_for_no_dialog()
        session.wait_for_focus(session.window, "the main window's focus")
        session.key("Escape")
        check(session.wait_for_exit() == 0, "exit code not 0")
        store = session.read_store()
        check(store["Name0"] == "TesterАня" and store["LastName"] == "TesterАня", "stored name %r" % store["Name0"])
        check(int(store["Score0"]) >= 0, "score %s" % store["Score0"])
        check((store["Name1"], store["Score1"], "Name9" in store) == ("Low", "-1", True), "table not moved down")


def settings_open_and_cancel(game, skin):
    with GameSession(game) as session:
        session.click_client(*SETTINGS_BUTTON)
        dialog = session.wait_for_dialog()
        session.wait_for_focus(dialog, "the settings dialog's focus")
        session.key("Escape")
        session.wait_for_no_dialog()
        session.wait_for_focus(session.window, "the main window's focus")
        session.key("Escape")
        check(session.wait_for_exit() == 0, "exit code not 0")
        store = session.read_store()
        check((store["Speed"], store["Style"], store["Skin"]) == ("30", "12", "skin.dll"), "settings changed")


def exit_saves_everything(game, skin):
    with GameSession(game, {"Left": 40, "Top": 30}) as session:
        # A drag from an empty spot moves the window; the new place is saved.
        session.xdotool("mousemove", "--sync", str(40 + EMPTY_SPOT[0]), str(30 + EMPTY_SPOT[1]))
        session.xdotool("mousedown", "1")
        for step in range(1, 11):
            session.xdotool("mousemove", "--sync", str(40 + EMPTY_SPOT[0] + 10 * step),
                            str(30 + EMPTY_SPOT[1] + 5 * step))
        wait_for_drag(session.xdotool, session.geometry, (140, 80), "the window to follow the drag")
        session.xdotool("mouseup", "1")
        session.focus_main_window()
        session.key("Escape")
        check(session.wait_for_exit() == 0, "exit code not 0")
        store = session.read_store()
        check(list(store) == STORE_NAMES, "stored values %s" % list(store))
        check((store["Left"], store["Top"]) == ("140", "80"), "saved place %s, %s" % (store["Left"], store["Top"]))
        check((store["Name0"], store["Score0"], store["Score9"]) == ("Kestrova", "260", "100"), "initial table")


def installed_game_finds_its_skin(game, skin):
    """Installed under a fresh prefix and started from another folder, the game finds its skin in its data folder."""
    build_dir = os.path.dirname(os.path.dirname(game))  # the game is <build>/bin/tavrik
    with tempfile.TemporaryDirectory(prefix="tavrik-install-") as prefix:
        subprocess.run(["cmake", "--install", build_dir, "--prefix", prefix], check=True, stdout=subprocess.DEVNULL)
        check(not os.path.exists(os.path.join(prefix, "bin", "skin.dll")), "the skin was installed beside the game")
        with GameSession(os.path.join(prefix, "bin", "tavrik")) as session:
            shot = session.screenshot()
            check(shot.region(*TABLE_AREA) != skin.background.region(*TABLE_AREA), "no table drawn")


SCENARIOS = {function.__name__: function for function in (
    opens_on_table, run_ends_on_dead_screen, name_enters_table, settings_open_and_cancel, exit_saves_everything,
    installed_game_finds_its_skin)}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--game", required=True)
    parser.add_argument("--skin-sources", required=True, help="folder of the default skin's bitmaps")
    # Above the sum of the waits a scenario makes on a busy machine; it only matters when something hangs.
    parser.add_argument("--timeout", type=int, default=120)
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    args = parser.parse_args()

    def on_timeout(*_):
        raise TestFailure("scenario took longer than %d s" % args.timeout)

    signal.signal(signal.SIGALRM, on_timeout)
    signal.alarm(args.timeout)
    try:
        SCENARIOS[args.scenario](args.game, Skin(args.skin_sources))
    except TestFailure as failure:
        print("FAILED:", failure)
        return 1
    print("passed:", args.scenario)
    return 0


if __name__ == "__main__":
    sys.exit(main())
