#!/usr/bin/env python3
"""The registry store killed while it saves: the store writer saves one table after another through the game's
code until it is killed, at a random moment, again and again. After every kill the store the game reads must be one
whole table, never older than the one found after the kill before, and the keys left must be as the store promises;
a last save must clear what the cut ones left.

store_kill_test.py PREFIX BIN_FOLDER KILLS [SEED]
"""
import collections
import random
import select
import subprocess
import sys
import time
from pathlib import Path

import wine_session
from wine_game import INITIAL_STORE, check, clean_store, store_keys

START_SECONDS = 30  # for the writer to start under Wine and begin saving
MOST_KILL_DELAY = 0.05  # seconds after the first save began: many saves' time, so the kill falls anywhere in one
WHOLE_MARK = "Whole"  # the value that makes the new key the store


class Writer:
    """store_writer.exe in the session; the tables it writes are read back as the registry holds them."""

    def __init__(self, session, bin_folder):
        self.session, self.program = session, Path(bin_folder) / "store_writer.exe"
        self.tables = {}

    def run(self, *args):
        ended = self.session.wine(self.program, *args, check=False)
        check(ended.returncode == 0, f"store_writer {' '.join(args)} ended with code {ended.returncode}: "
              f"{ended.stderr.decode(errors='replace').strip()[-300:]!r}")
        return ended.stdout.decode()

    def table(self, number):
        """Table `number` as the registry holds it: {name: (type, value)}."""
        if number not in self.tables:
            self.tables[number] = registry_values(self.run("table", str(number)))
        return self.tables[number]

    def start_saving(self):
        process = self.session.start(self.program, "loop", output=subprocess.PIPE)
        ready, _, _ = select.select([process.stdout], [], [], START_SECONDS)
        said = process.stdout.readline().decode().strip() if ready else ""
        check(said == "saving", f"the writer did not begin saving within {START_SECONDS} s: {said!r}")
        return process


def registry_values(printed):
    """The writer's fields (name and the value's bytes in hex, a line each) as the registry store keeps them."""
    values = {}
    for line in printed.splitlines():
        name, _, data = line.partition(" ")
        text = bytes.fromhex(data).decode("cp1251")
        values[name] = ("dword", int(text)) if INITIAL_STORE[name][0] == "dword" else ("sz", text)
    return values


def check_after_kill(writer, kill, last):
    """The number of the table the game reads whole after a kill, and where in a save the kill fell. Before the
    commit the user's key holds the old table whole; after it the new key holds the new one whole, while the user's
    key is brought up to it value by value."""
    keys = store_keys(writer.session)
    check(set(keys) in ({"Tavrik"}, {"Tavrik", "Tavrik.new"}), f"kill {kill}: the keys left are {sorted(keys)}")
    user, new = keys["Tavrik"], keys.get("Tavrik.new")
    if new is not None and WHOLE_MARK in new:
        new.pop(WHOLE_MARK)
        number = new.get("Top", (None, None))[1]
        check(number is not None and new == writer.table(number), f"kill {kill}: the marked key is no whole table")
        old = writer.table(number - 1)
        mixed = {name: value for name, value in user.items() if value not in (old.get(name), new.get(name))}
        check(not mixed, f"kill {kill}: the user's key holds values of neither table {number - 1} nor {number}: "
              f"{mixed}")
        moment = "after the commit, while the user's key was brought up to the new key"
    else:
        number = user.get("Top", (None, None))[1]
        check(number is not None, f"kill {kill}: the user's key holds no Top: {user}")
        table = writer.table(number)
        wrong = {name: value for name, value in user.items() if table.get(name) != value}
        check(user == table, f"kill {kill}: the user's key is no whole table {number}; it differs in {wrong}")
        if new is None:
            moment = "between two saves"
        elif new.get("Top") == user["Top"]:
            moment = "after the copy, while the new key was deleted"
        else:
            moment = "before the commit, while the new key was written (or after the copy, its Top deleted)"
    loaded = registry_values(writer.run("load"))
    check(loaded == writer.table(number), f"kill {kill}: the game read {loaded}, expected table {number}")
    check(number >= last, f"kill {kill}: table {last} went back to {number}")
    return number, moment


def test_kills(session, bin_folder, kills, rng):
    writer = Writer(session, bin_folder)
    clean_store(session)
    writer.run("save", "0")
    last, advanced, moments = 0, 0, collections.Counter()
    for kill in range(kills):
        process = writer.start_saving()
        time.sleep(rng.uniform(0, MOST_KILL_DELAY))  # the moment of the kill, not a wait for anything
        process.kill()
        process.wait()
        number, moment = check_after_kill(writer, kill, last)
        advanced += number > last
        last = number
        moments[moment] += 1
    writer.run("save", str(last + 1))
    keys = store_keys(session)
    check(keys == {"Tavrik": writer.table(last + 1)}, f"a save after the kills left {keys}")
    print(f"{kills} kills, the store whole after each; it had moved on after {advanced} of them, to table {last}")
    print(f"  {writer.session.unstarted} programs ended at once, saying nothing, and were started again")
    for moment, count in moments.most_common():
        print(f"  {count} kills {moment}")


if __name__ == "__main__":
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    seed = int(sys.argv[4]) if len(sys.argv) == 5 else int(time.time())
    print("seed", seed)
    started = time.monotonic()
    with wine_session.Session(sys.argv[1]) as wine:
        try:
            test_kills(wine, sys.argv[2], int(sys.argv[3]), random.Random(seed))
        finally:
            clean_store(wine)
    print(f"store kills: passed in {time.monotonic() - started:.1f} s")
