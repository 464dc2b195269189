#!/usr/bin/env python3
"""End-to-end scenarios of the real game: python3 e2e_driver.py --game PATH --skin-sources DIR SCENARIO."""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile

from game_session import (EMPTY_SPOT, EXIT_SECONDS, WINDOW_SECONDS, WINDOW_TITLE, GameSession, Picture, SecondCopy,
                          TestFailure, Unmet, wait_for_drag, wait_until)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from skin_text import RUSSIAN_NAMES, name_area, read_bmp, table_names  # noqa: E402
import link_look  # noqa: E402  (shared with the Wine tests, one folder up)
from compositor_session import CompositorSession  # noqa: E402
from compositors import CannotStart, MutterHeadless, Sway, Weston  # noqa: E402

# Client rectangles (x, y, width, height) of the default skin's layout.
DEAD_AREA = (13, 14, 267, 261)    # where the game-over picture is drawn
TABLE_AREA = (13, 25, 250, 235)   # the ten names and scores
SETTINGS_BUTTON = (390, 139)
SCORE_PANEL = (450, 257)          # opens the About dialog
SCORE_AREA = (375, 240, 116, 30)  # the score panel's picture, where the run's score shows
ENTERED_FROM = 40                 # pixels beside the game's window, beyond what a compositor draws around it
STEERING_RUNS = 3                 # runs a held arrow is tried on when each before it ate and bit its own tail

STORE_NAMES = (["Top", "Left"] + [name for i in range(10) for name in ("Name%d" % i, "Score%d" % i)] +
               ["Skin", "Style", "Speed", "LastName"])


class Skin:
    def __init__(self, folder):
        self.folder = folder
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


def enter_run(session, typed):
    """A run from the table that enters it, named by what is typed after the last name."""
    session.focus_main_window()
    session.key("Return")
    session.wait_for_focus(session.wait_for_dialog(40), "the name dialog's focus")
    session.key("End")
    session.type_text(typed)
    session.key("Return")
    session.wait_for_no_dialog()


def two_copies_keep_both_runs(game, skin):
    """Two copies of the game, each with a run in the table, left one after the other: the store keeps both runs,
    and the last name of the copy left last."""
    with GameSession(game, low_score_store()) as first, SecondCopy(first) as second:
        enter_run(first, "First")
        enter_run(second, "Second")
        for session in (first, second):
            session.focus_main_window()
            session.key("Escape")
            check(session.wait_for_exit() == 0, "exit code not 0")
        store = first.read_store()
        table = [(store["Name%d" % i], int(store["Score%d" % i])) for i in range(10)]
        check(sorted(name for name, _ in table[:2]) == ["TesterFirst", "TesterSecond"] and
              all(score >= 0 for _, score in table[:2]) and table[2:] == [("Low", -1)] * 8, "stored table %s" % table)
        check(store["LastName"] == "TesterSecond", "stored last name %r" % store["LastName"])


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


# Settings dialog controls, as fractions of the dialog's width and height (the layout's units: 186 by 142).
VERY_DRUNK_RADIO = (58 / 186, 38 / 142)
SPEED_SLIDER = (93 / 186, 122 / 142)
SKIN_FIELD = (93 / 186, 94 / 142)


def click_in_dialog(session, dialog, place):
    left, top, width, height = session.geometry(dialog)
    session.input("mousemove", "--sync", str(left + int(place[0] * width)), str(top + int(place[1] * height)))
    session.input("click", "1")


def change_settings(session, dialog, typed):
    """A radio picked, the slider moved and a name typed over the skin's; the focus is left in the skin field."""
    for place in (VERY_DRUNK_RADIO, SPEED_SLIDER, SKIN_FIELD):
        click_in_dialog(session, dialog, place)
    session.key("ctrl+a")
    session.type_text(typed)


def open_settings(session):
    session.click_client(*SETTINGS_BUTTON)
    dialog = session.wait_for_dialog()
    session.wait_for_focus(dialog, "the settings dialog's focus")
    return dialog


def close_dialog(session, key):
    session.key(key)
    session.wait_for_no_dialog()
    session.wait_for_focus(session.window, "the main window's focus")


def dialog_keys(game, skin):
    """Enter in a text field is OK; Esc keeps nothing of what was changed, and the next opening shows the old values
    (OK there stores what it shows). Enter in the name field: name_enters_table."""
    cases = (
        ("Return", "skin", lambda kept: kept[0] != "30" and kept[1:] == ("10", "skin")),
        ("Escape", "other.dll", lambda kept: kept == ("30", "12", "skin.dll")),
    )
    for key, typed, as_expected in cases:
        with GameSession(game) as session:
            change_settings(session, open_settings(session), typed)
            close_dialog(session, key)
            open_settings(session)
            close_dialog(session, "Return")
            session.key("Escape")
            check(session.wait_for_exit() == 0, "exit code not 0")
            store = session.read_store()
            kept = (store["Speed"], store["Style"], store["Skin"])
            check(as_expected(kept), "%s in the skin field kept %s" % (key, kept))
    with GameSession(game, low_score_store()) as session:
        session.key("Return")
        session.wait_for_focus(session.wait_for_dialog(40), "the name dialog's focus")
        session.type_text("Аня")
        close_dialog(session, "Escape")
        session.key("Escape")
        check(session.wait_for_exit() == 0, "exit code not 0")
        store = session.read_store()
        check((store["Name0"], store["LastName"]) == ("ANONIMOUS", "ANONIMOUS"), "Esc entered %r" % store["Name0"])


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


def crisp_at_scale_two(game, skin):
    """At a desktop scale of 2 the window is twice the skin's size, every skin pixel a uniform 2x2 block, the menu
    and the drag work on the doubled window as on the plain one, and its place is kept in screen pixels."""
    with GameSession(game, {"Left": 40, "Top": 30}, screen="1600x1000x24", environment={"GDK_SCALE": "2"}) as session:
        left, top, width, height = session.geometry()
        check((left, top) == (40, 30), "saved at (40, 30) in screen pixels, the window opened at %s" % ((left, top),))
        check((width, height) == (2 * skin.background.width, 2 * skin.background.height),
              "window %dx%d at scale 2, expected twice the background's %dx%d" %
              (width, height, skin.background.width, skin.background.height))
        blurred = session.screenshot().blocks_not_uniform(2)
        check(blurred == 0, "%d of the 2x2 blocks are not uniform: the picture is smoothed" % blurred)
        session.click_client(2 * SETTINGS_BUTTON[0], 2 * SETTINGS_BUTTON[1])
        session.wait_for_dialog()
        session.key("Escape")
        session.wait_for_no_dialog()
        start = (left + 2 * EMPTY_SPOT[0], top + 2 * EMPTY_SPOT[1])
        session.xdotool("mousemove", "--sync", str(start[0]), str(start[1]))
        session.xdotool("mousedown", "1")
        for step in range(1, 11):
            session.xdotool("mousemove", "--sync", str(start[0] + 10 * step), str(start[1] + 5 * step))
        session.xdotool("mouseup", "1")
        wait_until(lambda: session.geometry()[:2] == (left + 100, top + 50), WINDOW_SECONDS,
                   "the window to follow the drag")
        session.focus_main_window()
        session.key("Escape")
        check(session.wait_for_exit() == 0, "exit code not 0")
        store = session.read_store()
        check((store["Left"], store["Top"]) == ("140", "80"), "left at (140, 80), saved at %s, %s" %
              (store["Left"], store["Top"]))


def about_links_look_like_links(game, skin):
    """The About dialog's e-mail and web addresses are underlined in the link colour, and the pointer turns into
    another shape over them than beside them."""
    with GameSession(game) as session:
        session.click_client(*SCORE_PANEL)
        dialog = session.wait_for_dialog()

        def two_underlines():
            shot = session.screenshot(dialog)
            found = link_look.address_underlines(shot.width, shot.height, shot.pixel)
            return found if len(found) == 2 else Unmet("underlines in the link colour: %s" % found)
        lines = wait_until(two_underlines, WINDOW_SECONDS, "one underline under each address")
        left, top, _, _ = session.geometry(dialog)
        for start, end, y in lines:
            session.xdotool("mousemove", "--sync", str(left + start - 12), str(top + y - 4))
            beside = link_look.pointer_shape(session.display)
            session.xdotool("mousemove", "--sync", str(left + (start + end) // 2), str(top + y - 4))
            wait_until(lambda: link_look.pointer_shape(session.display) != beside or Unmet("the shape beside it"),
                       WINDOW_SECONDS, "the pointer to change its shape over the link under row %d" % y)
        session.key("Return")
        session.wait_for_no_dialog()


def check_quit_saved(session, what, signal_number=signal.SIGTERM):
    """A termination signal ends the game at once through the saving exit; returns the store it left."""
    code, seconds = session.quit_by_signal(signal_number)
    print("%s: the game ended %.2f s after %s" % (what, seconds, signal.Signals(signal_number).name))
    check(code == 0, "exit code %s, not 0" % code)
    store = session.read_store()
    check(list(store) == STORE_NAMES, "stored values %s" % list(store))
    return store


def quit_during_settings(game, skin):
    """Each signal of a logout or a closed terminal."""
    for signal_number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        with GameSession(game, {"Left": 40, "Top": 30}) as session:
            session.click_client(*SETTINGS_BUTTON)
            session.wait_for_focus(session.wait_for_dialog(), "the settings dialog's focus")
            store = check_quit_saved(session, "settings dialog", signal_number)
            check((store["Left"], store["Top"], store["Speed"], store["Skin"]) == ("40", "30", "30", "skin.dll"),
                  "saved %s" % store)


def quit_during_name_entry(game, skin):
    """The name typed so far enters the table, so a logout never costs the run."""
    with GameSession(game, low_score_store()) as session:
        session.key("Return")
        session.wait_for_focus(session.wait_for_dialog(timeout=60), "the name dialog's focus")
        session.key("End")
        session.type_text("Аня")
        store = check_quit_saved(session, "name entry")
        check((store["Name0"], store["LastName"]) == ("TesterАня", "TesterАня"), "stored name %r" % store["Name0"])
        check(int(store["Score0"]) >= 0 and store["Name1"] == "Low", "table %s" % store)


def quit_during_skin_error(game, skin):
    """Both windows of the loop that insists on a loadable skin: the error box, then the settings dialog."""
    for closed_boxes in (0, 1):
        with GameSession(game, {"Skin": "missing.dll"}, wait_for_window=False) as session:
            box = session.wait_for_dialog()
            if closed_boxes:
                session.key("Return")
                wait_until(lambda: session.wait_for_dialog() != box, WINDOW_SECONDS,
                           "the settings dialog after the error box")
            store = check_quit_saved(session, "skin error loop, %d boxes closed" % closed_boxes)
            check(store["Skin"] == "missing.dll", "saved skin %r" % store["Skin"])


def drag_keeps_the_run(game, skin):
    """Under a window manager, moving the window is no loss of focus: the run goes on during and after the drag."""
    with GameSession(game, {"Left": 40, "Top": 30}) as session:
        table = session.screenshot().region(*DEAD_AREA)
        session.key("Return")
        wait_until(lambda: session.screenshot().region(*DEAD_AREA) != table, WINDOW_SECONDS, "the run to start")
        session.xdotool("mousemove", "--sync", str(40 + EMPTY_SPOT[0]), str(30 + EMPTY_SPOT[1]))
        session.xdotool("mousedown", "1")
        for step in range(1, 6):
            session.xdotool("mousemove", "--sync", str(40 + EMPTY_SPOT[0] + 10 * step), str(30 + EMPTY_SPOT[1]))
        wait_until(lambda: session.geometry()[:2] == (90, 30), WINDOW_SECONDS, "the window to follow the drag")
        during = session.screenshot().region(*DEAD_AREA)
        check(during != table, "the table shows during the drag")
        wait_until(lambda: session.screenshot().region(*DEAD_AREA) != during, WINDOW_SECONDS, "the snake to move during the drag")
        session.xdotool("mouseup", "1")
        after = session.screenshot().region(*DEAD_AREA)
        wait_until(lambda: session.screenshot().region(*DEAD_AREA) != after, WINDOW_SECONDS, "the snake to move after the drag")
        check(session.screenshot().region(*DEAD_AREA) != table, "the table shows after the drag")
        # A real loss of the focus still pauses the run, and coming back goes on with it.
        other = session.start_other_window(["xmessage", "-geometry", "+600+500", "elsewhere"], "xmessage")
        session.xdotool("windowactivate", "--sync", other)
        wait_until(lambda: session.screenshot().region(*DEAD_AREA) == table, WINDOW_SECONDS, "the table while the focus is away")
        session.xdotool("windowactivate", "--sync", session.window)
        session.wait_for_focus(session.window, "the main window's focus back")
        # The unsteered run may meet a wall within a few frames of going on, so the field or the game-over picture
        # in place of the table both show it went on.
        wait_until(lambda: session.screenshot().region(*DEAD_AREA) != table, WINDOW_SECONDS,
                   "the run to go on with the focus back")


def held_arrow_steers(game, skin):
    """A held arrow turns the snake in every frame while the X server repeats it, so the run circles instead of
    meeting a wall; an arrow held since before the window had the focus counts too, and letting go ends the turning."""
    with GameSession(game) as session:
        session.set_key_repeat(True)
        other = session.start_other_window(["xmessage", "-geometry", "+600+500", "elsewhere"], "xmessage")
        session.focus_main_window()
        check_steers(session, skin, session.screenshot().region(*DEAD_AREA), pressed_elsewhere=other)


def wait_for_run_start(session, shown):
    """Waits until the playfield no longer shows `shown`, the table or the game-over picture of before."""
    wait_until(lambda: session.screenshot().region(*DEAD_AREA) != shown or Unmet("the picture of before still shown"),
               WINDOW_SECONDS, "the run to start")


def check_steers(session, skin, table, pressed_elsewhere=None):
    """Enter starts a run from the table; a held arrow turns the snake in every frame, so the run circles instead of
    meeting a wall (which it would 80 frames from the start corner); letting go ends the turning. With
    pressed_elsewhere, the arrow goes down while that window has the focus, which then comes back to the game with
    the arrow held.

    A circling snake that eats grows by up to 13 points and can meet its own tail within a lap (about one run in a
    hundred, by where the food lies), which an unfed one never does: such a run is tried again, from its game-over
    picture. `table` is the playfield as the game opened, before any run, so its score panel shows 0."""
    unfed = session.screenshot().region(*SCORE_AREA)
    shown = table
    for run in range(1, STEERING_RUNS + 1):
        if run_circles_while_held(session, skin, shown, unfed, pressed_elsewhere):
            break
        shown = skin.dead_area
    else:
        raise TestFailure("each of %d runs ate and then ended while the arrow was held" % STEERING_RUNS)
    wait_until(lambda: shows_dead_screen(session, skin) or Unmet("no game-over picture"), 40,
               "the run to end once the arrow is let go")


def run_circles_while_held(session, skin, shown, unfed, pressed_elsewhere):
    """One run steered by a held arrow: true when it goes on for 150 frames, false when it ended after eating;
    fails when it ended unfed (its score panel as `unfed` shows it), which only a snake that did not turn does."""
    pressed_at = session.frames_presented()
    session.key("Return")
    wait_for_run_start(session, shown)
    # Out of the start corner first, so that the circle meets no wall: counted from Enter, since seeing the run
    # start can take a busy machine many frames.
    session.wait_for_frames(30, since=pressed_at)
    if pressed_elsewhere:
        session.xdotool("windowactivate", "--sync", pressed_elsewhere)
    session.input("keydown", "Left")
    try:
        if pressed_elsewhere:
            session.xdotool("windowactivate", "--sync", session.window)
            session.wait_for_focus(session.window, "the main window's focus with the arrow held")
        session.wait_for_frames(150)
        ended = session.screenshot()
    finally:
        session.input("keyup", "Left")
    if ended.region(*DEAD_AREA) != skin.dead_area:
        return True
    check(ended.region(*SCORE_AREA) != unfed, "the run ended while the arrow was held, and the snake had not eaten")
    return False


def bare_x_server_plays(game, skin):
    """Without a window manager the keys follow the pointer and no window ever gets the focus itself: with the
    pointer over it the game takes Enter and the arrows, the settings dialog's closing keeps the game-over picture,
    and Esc leaves, saving."""
    with GameSession(game, {"Left": 40, "Top": 30}, window_manager=None) as session:
        table = session.screenshot().region(*DEAD_AREA)
        check_steers(session, skin, table)
        session.click_client(*SETTINGS_BUTTON)
        session.wait_for_dialog()
        session.key("Escape")
        session.wait_for_no_dialog()
        session.focus_main_window()
        session.wait_for_frames(5)
        check(shows_dead_screen(session, skin), "the settings dialog's closing replaced the game-over picture")
        session.key("Escape")
        check(session.wait_for_exit() == 0, "exit code not 0")
        store = session.read_store()
        check(list(store) == STORE_NAMES and (store["Left"], store["Top"]) == ("40", "30"), "stored %s" % store)


def display_loss_says_so(game, skin):
    """The display going away under a running game, an X server or a Wayland compositor: the game says so, naming
    the display, and leaves through its saving exit, as a logout does."""
    store = {"Left": 40, "Top": 30, "Speed": 20}
    with GameSession(game, store) as session:
        check_display_loss(session, session.x_display.server.kill)
    with CompositorSession(game, Weston(), True, skin.background, store) as session:
        check_display_loss(session, session.compositor.process.kill)


def check_display_loss(session, end_display):
    end_display()
    code = session.wait_for_exit()
    said = session.game_errors()
    check('tavrik: the display "%s" went away' % session.display in said, "standard error: %r" % said)
    check(code == 0, "exit code %s, not 0" % code)
    store = session.read_store()
    check(list(store) == STORE_NAMES, "stored values %s" % list(store))
    check((store["Left"], store["Top"], store["Speed"]) == ("40", "30", "20"), "stored %s" % store)


def on_nested(game, skin, compositor, native, with_settings):
    """Start and steer, the pause while another window has the focus, and the exit with the position: kept where
    Wayland cannot tell it, the window's own corner through XWayland, where weston and sway place the window
    themselves. With settings, the settings dialog and back too (an Enter pressed as soon as the game has closed it
    starts a run): through XWayland weston gives the keyboard back only some 2 s after a window closes, and takes it
    back from a program that gives it to itself."""
    with CompositorSession(game, compositor, native, skin.background, {"Left": 40, "Top": 30}) as session:
        table = session.screenshot().region(*DEAD_AREA)
        check_steers(session, skin, table)
        pause_on_focus_loss(session, skin, table)
        if with_settings:
            settings_and_back(session, skin)
        expected = ("40", "30") if native else tuple(str(v) for v in session.geometry()[:2])
        session.key("Escape")
        check(session.wait_for_exit() == 0, "exit code not 0")
        store = session.read_store()
        check(list(store) == STORE_NAMES, "stored values %s" % list(store))
        check((store["Left"], store["Top"]) == expected, "saved place %s, %s, expected %s" %
              (store["Left"], store["Top"], expected))


def pause_on_focus_loss(session, skin, table):
    """A run pauses, showing the table, while another window has the focus, and goes on when it comes back."""
    session.key("Return")
    wait_for_run_start(session, skin.dead_area)
    # weston and mutter give each new window the keyboard, and closing it gives the keyboard back without a click,
    # which would start a drag.
    session.start_other_window(["xmessage", "elsewhere"])
    wait_until(lambda: session.screenshot().region(*DEAD_AREA) == table, WINDOW_SECONDS,
               "the table while the focus is away")
    session.end_other_windows()
    wait_until(lambda: session.screenshot().region(*DEAD_AREA) != table, WINDOW_SECONDS,
               "the run to go on with the focus back")
    wait_until(lambda: shows_dead_screen(session, skin) or Unmet("no game-over picture"), 40,
               "the game-over picture")


def settings_and_back(session, skin):
    """From the game-over picture, the settings dialog and Esc; an Enter pressed as soon as the dialog has closed
    starts a run. Natively the click on its button is the first input after the pointer entered the window (the
    compositor tells no motion before it); sway's XWayland takes no click at all before the pointer has moved in
    the window it entered, as no player's pointer stays still."""
    if session.native:
        click_after_entering(session, *SETTINGS_BUTTON)
    else:
        session.click_client(*SETTINGS_BUTTON)
    session.wait_for_settings_dialog(True)
    session.key("Escape")
    # Enter as soon as the dialog has closed; the run is looked for once nothing of it shows over the game.
    session.wait_for_settings_dialog_closing()
    session.key("Return")
    session.wait_for_settings_dialog(False)
    wait_for_run_start(session, skin.dead_area)


def click_after_entering(session, x, y):
    """Clicks client (x, y) of the game's window as the first input after the pointer entered it from beside it."""
    left, top = session.input_origin()
    beside = left - ENTERED_FROM if left >= ENTERED_FROM else left + session.picture.width + ENTERED_FROM
    session.input("mousemove", "--sync", str(beside), str(top + y))
    session.input("mousemove", "--sync", str(left + x), str(top + y))
    session.input("click", "1")


def on_mutter(game, skin, native):
    """The keys and the pointer come from mutter's remote desktop service. Natively, where nothing of the game's
    picture can be seen, Esc leaves, saving, and the stored place is kept. Through XWayland the game opens where it
    was left; it starts and steers, pauses while another window has the focus, takes an Enter pressed as soon as
    the settings dialog has closed, and saves where it was moved."""
    with CompositorSession(game, MutterHeadless(), native, skin.background, {"Left": 40, "Top": 30}) as session:
        expected = ("40", "30")
        if not native:
            check(session.geometry()[:2] == (40, 30), "opened at %s, stored at (40, 30)" % (session.geometry(),))
            table = session.screenshot().region(*DEAD_AREA)
            check_steers(session, skin, table)
            pause_on_focus_loss(session, skin, table)
            settings_and_back(session, skin)
            session.xdotool("windowmove", "--sync", session.window, "140", "80")
            wait_until(lambda: session.geometry()[:2] == (140, 80) or Unmet("at %s" % (session.geometry(),)),
                       WINDOW_SECONDS, "the window to move")
            expected = ("140", "80")
            session.key("Escape")
        else:
            # Nothing tells when mutter has given the native window the keyboard: Esc is pressed until it leaves.
            wait_until(lambda: session.key("Escape") or session.game_process.poll() is not None or
                       Unmet("still running"), EXIT_SECONDS, "the game to leave on Esc")
        check(session.wait_for_exit() == 0, "exit code not 0")
        store = session.read_store()
        check(list(store) == STORE_NAMES, "stored values %s" % list(store))
        check((store["Left"], store["Top"]) == expected, "saved place %s, %s, expected %s" %
              (store["Left"], store["Top"], expected))


PLACE_STARTS = 3  # starts in a row that must leave the window where it was


def on_window_manager(game, skin, window_manager):
    """i3 and awesome frame even a caption-less window, and awesome places a new dialog where it covers no other
    window: the game still opens at its own stored corner, starts and steers, opens the settings dialog centred over
    itself under its own name, takes Enter as soon as the dialog has closed, follows a drag, and opens where it was
    left at each of several starts, where a click with no motion before it opens the dialog under the pointer."""
    with GameSession(game, {"Left": 200, "Top": 150}, window_manager=window_manager) as session:
        wait_for_corner(session, (200, 150), "the window at its stored corner")
        check(window_name(session, session.window) == WINDOW_TITLE, "the game's window is named %r" %
              window_name(session, session.window))
        table = session.screenshot().region(*DEAD_AREA)
        check_steers(session, skin, table)
        check_settings_over_game(session, open_settings(session))
        close_dialog(session, "Escape")
        session.key("Return")
        wait_for_run_start(session, skin.dead_area)
        place = drag_by(session, (100, 50))
        for start in range(1, PLACE_STARTS + 1):
            start_again_under_pointer(session, place, "start %d" % start)
            session.xdotool("click", "1")
            session.wait_for_focus(session.wait_for_dialog(), "start %d: the settings dialog's focus" % start)
            close_dialog(session, "Escape")


def start_again_under_pointer(session, place, what):
    """Leaves the game with Esc, checks that it saved `place`, and starts it again with the pointer resting where
    the Settings button shows once it has opened, there too."""
    session.key("Escape")
    check(session.wait_for_exit() == 0, "%s: exit code not 0" % what)
    store = session.read_store()
    check((int(store["Left"]), int(store["Top"])) == place, "%s: left at %s, saved at %s, %s" %
          (what, place, store["Left"], store["Top"]))
    # From elsewhere: xdotool's waiting for a motion to a place the pointer is already at lasts 15 s.
    session.xdotool("mousemove", "--sync", "0", "0")
    session.xdotool("mousemove", "--sync", str(place[0] + SETTINGS_BUTTON[0]), str(place[1] + SETTINGS_BUTTON[1]))
    session.start_game()
    wait_for_corner(session, place, "%s: the window where it was saved" % what)


def wait_for_corner(session, place, what):
    """Waits until the window's own corner is at place: a window manager may take a moment to carry out the move the
    game asks for once it sees where the window was put."""
    wait_until(lambda: session.geometry()[:2] == place or Unmet("at %s" % (session.geometry()[:2],)), WINDOW_SECONDS,
               what)


def first_click_hits(game, skin):
    """A window that opens under the pointer has seen no motion in it: a click there, the first input, hits the
    button under the pointer all the same."""
    with GameSession(game, {"Left": 40, "Top": 30}) as session:
        start_again_under_pointer(session, (40, 30), "the second start")
        session.xdotool("click", "1")
        session.wait_for_dialog()


def window_name(session, window):
    return session.xdotool("getwindowname", window, check=False)


def check_settings_over_game(session, dialog):
    """The dialog lies centred over the game's window, as GTK centres a window on its owner, and names itself."""
    left, top, width, height = session.geometry()
    centred = (left + (width - session.geometry(dialog)[2]) // 2, top + (height - session.geometry(dialog)[3]) // 2)
    wait_until(lambda: session.geometry(dialog)[:2] == centred or Unmet("at %s" % (session.geometry(dialog)[:2],)),
               WINDOW_SECONDS, "the settings dialog centred over the game at %s" % (centred,))
    check(window_name(session, dialog) == "Настройки", "the settings dialog is named %r" %
          window_name(session, dialog))


def drag_by(session, offset):
    """Drags the window from an empty spot by offset and returns its new corner. The window follows the pointer once
    the move has begun: awesome first sets it off by its frame's margin, as it does with any window it moves."""
    before = session.geometry()[:2]
    start = (before[0] + EMPTY_SPOT[0], before[1] + EMPTY_SPOT[1])
    session.xdotool("mousemove", "--sync", *map(str, start))
    session.xdotool("mousedown", "1")
    steps = 10
    session.xdotool("mousemove", "--sync", str(start[0] + offset[0] // steps), str(start[1] + offset[1] // steps))

    def moved():
        corner = session.geometry()[:2]
        return corner if corner != before else Unmet("the window is at %s" % (corner,))
    begun = wait_until(moved, WINDOW_SECONDS, "the window to follow the drag's first step")
    for step in range(2, steps + 1):
        session.xdotool("mousemove", "--sync", str(start[0] + offset[0] * step // steps),
                        str(start[1] + offset[1] * step // steps))
    place = (begun[0] + offset[0] - offset[0] // steps, begun[1] + offset[1] - offset[1] // steps)
    wait_for_drag(session.xdotool, session.geometry, place, "the window to follow the drag")
    session.xdotool("mouseup", "1")
    session.focus_main_window()
    return place


def installed_game_finds_its_skin(game, skin):
    """Installed under a fresh prefix and started from another folder, the game finds its skin in its data folder,
    also under a folder named in letters the game's code page has (Cyrillic) and lacks (Greek, Chinese)."""
    build_dir = os.path.dirname(os.path.dirname(game))  # the game is <build>/bin/tavrik
    for name in ("tavrik-install-", "tavrik-Игры-Ελλάδα-游戏-"):
        with tempfile.TemporaryDirectory(prefix=name) as prefix:
            subprocess.run(["cmake", "--install", build_dir, "--prefix", prefix], check=True,
                           stdout=subprocess.DEVNULL)
            check(not os.path.exists(os.path.join(prefix, "bin", "skin.dll")),
                  "the skin was installed beside the game")
            with GameSession(os.path.join(prefix, "bin", "tavrik")) as session:
                shot = session.screenshot()
                check(shot.region(*TABLE_AREA) != skin.background.region(*TABLE_AREA),
                      "no table drawn under " + prefix)


def table_draws_russian_names(game, skin):
    """Cyrillic names and punctuation show in the table in the skin's font; a character no cell covers (№) keeps
    its place blank."""
    with GameSession(game, {"Name%d" % i: name for i, name in enumerate(RUSSIAN_NAMES)}) as session:
        shot = session.screenshot()
        expected = table_names(skin.folder, RUSSIAN_NAMES)
        for i, name in enumerate(RUSSIAN_NAMES):
            check(shot.region(*name_area(i)) == expected.region(*name_area(i)),
                  "the name %r is not drawn as its glyphs" % name)


def skin_files_by_any_name(game, skin):
    """A skin named in Cyrillic, and one named without its .dll, open from the current folder."""
    with tempfile.TemporaryDirectory(prefix="tavrik-skins-") as folder:
        for name in ("скин.dll", "myskin.dll"):
            shutil.copy(os.path.join(os.path.dirname(game), "skin.dll"), os.path.join(folder, name))
        for typed in ("скин.dll", "myskin"):
            with GameSession(game, {"Skin": typed}, cwd=folder) as session:
                shot = session.screenshot()
                check(shot.region(*TABLE_AREA) != skin.background.region(*TABLE_AREA), "no table drawn")
                session.key("Escape")
                check(session.wait_for_exit() == 0, "exit code not 0")
                check(session.read_store()["Skin"] == typed, "the skin's name was not kept as typed")


def refused_skin_says_why(game, skin):
    """A file that is no skin: the error box comes up and standard error says why, in the interface's words."""
    with tempfile.TemporaryDirectory(prefix="tavrik-skins-") as folder:
        with open(os.path.join(folder, "notes.dll"), "w") as notes:
            notes.write("not a skin")
        with GameSession(game, {"Skin": "notes.dll"}, cwd=folder, wait_for_window=False) as session:
            wait_until(lambda: session.xdotool("search", "--onlyvisible", "--name", "^Error$", check=False), 10,
                       "the error box")
            line = "tavrik: notes.dll: Причина: файл не является библиотекой ресурсов."
            wait_until(lambda: line in session.game_errors(), WINDOW_SECONDS, "the reason on standard error")


COMPOSITOR_SCENARIOS = {
    "weston_wayland": lambda game, skin: on_nested(game, skin, Weston(), True, True),
    "weston_xwayland": lambda game, skin: on_nested(game, skin, Weston(), False, False),
    "sway_wayland": lambda game, skin: on_nested(game, skin, Sway(), True, True),
    "sway_xwayland": lambda game, skin: on_nested(game, skin, Sway(), False, True),
    "mutter_wayland": lambda game, skin: on_mutter(game, skin, True),
    "mutter_xwayland": lambda game, skin: on_mutter(game, skin, False),
    "i3_plays": lambda game, skin: on_window_manager(game, skin, "i3"),
    "awesome_plays": lambda game, skin: on_window_manager(game, skin, "awesome"),
}
SKIPPED = 77  # CTest's SKIP_RETURN_CODE: the compositor cannot run on this machine

SCENARIOS = {function.__name__: function for function in (
    opens_on_table, run_ends_on_dead_screen, name_enters_table, two_copies_keep_both_runs, settings_open_and_cancel,
    dialog_keys,
    exit_saves_everything,
    crisp_at_scale_two, about_links_look_like_links, installed_game_finds_its_skin, table_draws_russian_names,
    skin_files_by_any_name, refused_skin_says_why, quit_during_settings, quit_during_name_entry,
    quit_during_skin_error, drag_keeps_the_run, held_arrow_steers, bare_x_server_plays, display_loss_says_so,
    first_click_hits)}
SCENARIOS.update(COMPOSITOR_SCENARIOS)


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
    except CannotStart as reason:
        print("SKIPPED:", reason)
        return SKIPPED
    print("passed:", args.scenario)
    return 0


if __name__ == "__main__":
    sys.exit(main())
