#!/usr/bin/env python3
"""A run that goes on while the left arrow is held, as a player plays: what the measurement scripts measure as "held".

    held_run.py start DELAY_MS    starts a run and holds the left arrow once the snake is out in the open field
    held_run.py goes-on WINDOW    exits with 0 while the run in that window still goes on, with 1 once it has ended

A held arrow turns the snake a quarter radian a frame, so it circles for good, about 21 pixels round a fixed centre,
as long as it stays shorter than the 25 points a lap takes: at most one meal. The run starts in the bottom-left
corner heading up-right; the circle clears every wall when the arrow goes down between 12 and 70 frames later.
Held after 40, the circle lies near the field's middle, and a frame period from 0.6 to 3 times the delay still
lands inside. The scripts measure again when a second meal, or a late start, ended the run all the same.
"""
import subprocess
import sys
import time

CRAWL_FRAMES = 40
LOOKS = 5            # a circling snake changes nearly every frame; five looks that all match mean it stopped
LOOK_SECONDS = 0.05  # apart; one look takes longer than a frame at every delay the scripts measure
TOOL_SECONDS = 30


def start(delay_ms, env=None):
    """A new run, and the left arrow held from the crawl's end; one xdotool call keeps the crawl's timing."""
    crawl = CRAWL_FRAMES * delay_ms / 1000
    subprocess.run(["xdotool", "key", "--delay", "0", "Return", "sleep", f"{crawl:.3f}", "keydown", "Left"], env=env,
                   check=True, timeout=TOOL_SECONDS)


def picture(window, env=None):
    return subprocess.run(["import", "-window", str(window), "-depth", "8", "rgb:-"], env=env, capture_output=True,
                          check=True, timeout=TOOL_SECONDS).stdout


def goes_on(window, env=None):
    """Whether the window's picture still changes: a run that has ended shows a still picture."""
    first = picture(window, env)
    for _ in range(LOOKS - 1):
        time.sleep(LOOK_SECONDS)
        if picture(window, env) != first:
            return True
    return False


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "start" and sys.argv[2].isdigit():
        start(int(sys.argv[2]))
    elif len(sys.argv) == 3 and sys.argv[1] == "goes-on":
        sys.exit(0 if goes_on(sys.argv[2]) else 1)
    else:
        sys.exit("usage:\n" + __doc__.split("\n\n")[1])


if __name__ == "__main__":
    main()
