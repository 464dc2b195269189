#!/usr/bin/env python3
"""Measures the Windows build under Wine on a private Xvfb: time until the window shows, and at the frame delays
30, 10 and 1 ms the CPU and the frame periods on the table and in play; at 30 and 1 ms also held: a run that goes on
for the whole measurement while the left arrow is held, with the X server's key repeat on, as a player holds it, and
off, which shows what the repeats cost (the game's DirectInput reads the held key; bench/held_run.py starts the run
and checks it still goes on at the end).

    bench/measure_wine.py [BIN_FOLDER]    (default: build/default/tests/e2e/wine/mingw/bin, the Wine tests' build)
    MEASURE_SECONDS=10                    length of each CPU and frame-period measurement

A fresh Wine prefix is made in a temporary folder first (a minute or so). CPU is the game process's CPU time (all
its threads, from /proc/<pid>/task/*/schedstat) over the wall time, as % of one core; the wineserver's is shown
beside it. Frame times come from the game: with TAVRIK_FRAME_LOG=<file> the Windows build appends one line
"frame <µs>" per composed frame and "mapped <wall-clock µs>" when its window is shown, the frames' lines a few at a
time (at a steady rate none waits longer than 50 ms).
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests/e2e/wine"))

import held_run  # noqa: E402  (beside this script)
import wine_session  # noqa: E402  (found through the path above)
from wine_session import GAME_KEY, reg_dword, reg_key_text, reg_string  # noqa: E402

SECONDS = float(os.environ.get("MEASURE_SECONDS", "10"))
HELD_DELAYS = (30, 1)
HELD_TRIES = 3  # a second meal makes the snake too long for its circle, and a late start can send it into a wall


def seed_store(session, delay):
    """The frame delay, and high table scores so that no run stops in the name dialog."""
    values = {"Speed": reg_dword(delay)}
    for i in range(10):
        values[f"Name{i}"] = reg_string("Bench")
        values[f"Score{i}"] = reg_dword(100000)
    session.delete_key(GAME_KEY)
    session.import_registry(reg_key_text(GAME_KEY, values))


def cpu_ns(pid):
    total = 0
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            total += int((task / "schedstat").read_text().split()[0])
        except (OSError, IndexError, ValueError):
            pass  # a thread that ended meanwhile
    return total


def process_of(name, prefix):
    """The process running `name` in this prefix: Wine's launcher hands the program to another process."""
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            command = (entry / "cmdline").read_bytes()
            environment = (entry / "environ").read_bytes()
        except OSError:
            continue
        if name.encode() in command and f"WINEPREFIX={prefix}".encode() in environment.split(b"\0"):
            return int(entry.name)
    return None


def complete_lines(log):
    """The log's lines but one the game may be writing just now; none when the build keeps no frame log."""
    return log.read_text().split("\n")[:-1] if log.exists() else []


def periods(log, first_line):
    lines = complete_lines(log)[first_line:]
    stamps = [int(line.split()[1]) for line in lines if line.startswith("frame")]
    gaps = sorted((b - a) / 1000 for a, b in zip(stamps, stamps[1:]))
    if len(gaps) < 2:
        return "no frame periods (a build without the frame log?)"
    return (f"periods median {statistics.median(gaps):6.2f} ms, p99 {gaps[int(len(gaps) * 0.99)]:6.2f} ms "
            f"over {len(gaps):5d} frames")


def measure(session, pids, log, mode):
    """The figures' line and the game's CPU: the game's and the wineserver's CPU, and the frame periods; "play"
    starts a new run every second, "held" is measured once held_run has started it."""
    if mode == "play":
        session.xdotool("key", "Return")
    time.sleep(0.5)
    first_line = len(complete_lines(log))
    before = [cpu_ns(pid) for pid in pids]
    began = time.monotonic_ns()
    end = time.monotonic() + SECONDS
    while time.monotonic() < end:
        time.sleep(1)
        if mode == "play":
            session.xdotool("key", "Return")
    wall = time.monotonic_ns() - began
    game, server = (100 * (cpu_ns(pid) - b) / wall for pid, b in zip(pids, before))
    return f"CPU {game:5.2f} % of a core (wineserver {server:5.2f} %), {periods(log, first_line)}", game


def measure_held(session, pids, log, window, delay, repeat):
    """A held run with key repeat "on" or "off", measured again when it had ended before the window did; the
    line and the game's CPU."""
    xset("r", repeat, env=session.env)
    for tries in range(1, HELD_TRIES + 1):
        held_run.start(delay, session.env)
        try:
            figures, game = measure(session, pids, log, "held")
            going = held_run.goes_on(window, session.env)
        finally:
            session.xdotool("keyup", "Left")
        if going:
            return figures + ("" if tries == 1 else f" (measured again: {tries - 1} run(s) ended early)"), game
    return figures + f" (NOT a held run: each of {HELD_TRIES} runs ended before the window did)", game


def xset(*args, env):
    return subprocess.run(["xset", *args], env=env, check=True, capture_output=True, text=True,
                          timeout=held_run.TOOL_SECONDS).stdout


def key_repeat(env):
    """The X server's key repeat when on, as `xset q` tells it."""
    for line in xset("q", env=env).splitlines():
        words = line.split()
        if "delay:" in words and "rate:" in words:
            return f"delay {words[words.index('delay:') + 1]} ms, rate {words[words.index('rate:') + 1]} a second"
    return "not told by xset q"


def run_at(session, bin_folder, work, delay):
    seed_store(session, delay)
    log = work / f"frames{delay}.log"
    started = time.time()
    process = session.start(bin_folder / "tavrik.exe", environment={"TAVRIK_FRAME_LOG": wine_session.windows_path(log)})
    window = session.game_window(process)
    session.xdotool("windowfocus", "--sync", window)
    shown = f"{(time.time() - started) * 1000:.1f} ms (no frame log: when xdotool found it)"
    mapped = next((int(line.split()[1]) for line in complete_lines(log) if line.startswith("mapped")), None)
    if mapped is not None:
        shown = f"{(mapped / 1e6 - started) * 1000:.1f} ms"
    pids = [process_of("tavrik.exe", session.prefix), process_of("wineserver", session.prefix)]
    if None in pids:
        sys.exit("the game's or the wineserver's process was not found")
    print(f"delay {delay} ms: window shown after {shown}", flush=True)
    time.sleep(1)
    print(f"  on the table:     {measure(session, pids, log, 'table')[0]}", flush=True)
    if delay in HELD_DELAYS:
        held = {}
        for repeat in ("on", "off"):
            line, held[repeat] = measure_held(session, pids, log, window, delay, repeat)
            label = f"held, repeat {repeat}:"
            print(f"  {label:<18}{line}", flush=True)
        ratio = f"{held['on'] / held['off']:.2f}" if held["off"] > 0 else "n/a (a CPU of 0 with repeat off)"
        print(f"  held, repeat on / repeat off: {ratio}", flush=True)
    print(f"  in play:          {measure(session, pids, log, 'play')[0]}", flush=True)
    session.xdotool("key", "Escape")
    process.wait(timeout=30)


def main():
    bin_folder = Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build/default/tests/e2e/wine/mingw/bin")
    if not (bin_folder / "tavrik.exe").exists():
        sys.exit(f"no tavrik.exe in {bin_folder}: run the Wine tests once, or give the folder of a MinGW build")
    print(f"load average before: {' '.join(Path('/proc/loadavg').read_text().split()[:3])}", flush=True)
    with tempfile.TemporaryDirectory() as folder:
        work = Path(folder)
        prefix = work / "prefix"
        wine_session.make_prefix(prefix)
        with wine_session.Session(prefix) as session:
            print(f"key repeat when on: {key_repeat(session.env)}", flush=True)
            for delay in (30, 10, 1):
                run_at(session, bin_folder, work, delay)
    print(f"load average after:  {' '.join(Path('/proc/loadavg').read_text().split()[:3])}")


if __name__ == "__main__":
    main()
