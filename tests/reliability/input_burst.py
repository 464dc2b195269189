#!/usr/bin/env python3
"""Thousands of key and pointer events within about a second into the real game under Xvfb; then it must still
answer: frames keep coming (from the game's frame log) and Esc ends it.

python3 input_burst.py --game GAME --e2e-folder FOLDER [--moves N] [--keys N]

Prints the figures; the only bounds it enforces are that the game presents frames again after the burst and ends
within EXIT_BOUND seconds of Esc.
"""

import argparse
import random
import sys
import time

EXIT_BOUND = 30
CAUGHT_UP_FRAMES = 15
FRAME_DELAY_MS = 30
MENU = (290, 26, 489, 204)  # the four buttons, left, top, right, bottom
UNBEATABLE = {"Score%d" % i: 1000000 for i in range(10)}  # no run enters the table, so no name dialog opens


def burst_commands(session, moves, keys, rng):
    """One xdotool command line: pointer moves over the menu, then arrow presses and releases."""
    left, top, _, _ = session.geometry()
    commands = []
    for _ in range(moves):
        commands += ["mousemove", str(left + rng.randint(MENU[0], MENU[2])), str(top + rng.randint(MENU[1], MENU[3]))]
    commands += ["key", "--delay", "0"] + [rng.choice(["Left", "Right"]) for _ in range(keys)]
    return commands


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--game", required=True)
    parser.add_argument("--e2e-folder", required=True)
    parser.add_argument("--moves", type=int, default=3000)
    parser.add_argument("--keys", type=int, default=2000)
    args = parser.parse_args()
    sys.path.insert(0, args.e2e_folder)
    from game_session import WINDOW_SECONDS, GameSession, TestFailure, Unmet, wait_until

    try:
        with GameSession(args.game, dict(UNBEATABLE, Speed=FRAME_DELAY_MS)) as session:
            table = session.screenshot().data
            session.key("Return")  # a run, so the arrows steer
            wait_until(lambda: session.screenshot().data != table or Unmet("the table still shown"), WINDOW_SECONDS,
                       "the run to start")
            started = time.monotonic()
            session.xdotool(*burst_commands(session, args.moves, args.keys, random.Random(5)))
            burst_end = time.monotonic()
            session.wait_for_frames(CAUGHT_UP_FRAMES)  # the game has caught up with the burst
            caught_up = time.monotonic()
            session.focus_main_window()
            escape = time.monotonic()
            session.key("Escape")
            code = session.wait_for_exit(EXIT_BOUND)
            exit_time = time.monotonic() - escape
            if code != 0:
                raise TestFailure("exit code %d after the burst" % code)
            times = session.frame_times()
        during = [t for t in times if started <= t <= caught_up]
        gaps = [b - a for a, b in zip(during, during[1:])]
        print("%d pointer moves and %d key events (presses and releases) in %.2f s; %d frames meanwhile and until "
              "%d more had come, longest gap %.0f ms (frame delay %d ms); Esc ended the game %.2f s later" %
              (args.moves, 2 * args.keys, burst_end - started, len(during), CAUGHT_UP_FRAMES,
               1000 * max(gaps, default=0), FRAME_DELAY_MS, exit_time))
    except TestFailure as failure:
        print("FAILED:", failure)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
