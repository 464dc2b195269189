#!/usr/bin/env python3
"""Kills a program at random moments while it saves the store through the game's code, again and again.

python3 store_kill.py --writer PATH [--kills N] [--seed S]

After every kill the store on disk must be one whole table: a key file with the 26 values, all of them those of the
table whose number it holds, and never an older table than the one found after the previous kill.
"""

import argparse
import os
import random
import shutil
import signal
import sys
import tempfile
import time

import store_files


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--writer", required=True)
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    args = parser.parse_args()
    print("seed", args.seed)
    rng = random.Random(args.seed)
    config_home = tempfile.mkdtemp(prefix="tavrik-kill-")
    try:
        writer = store_files.StoreWriter(args.writer, config_home)
        writer.run("save", "0")
        last, advanced = 0, 0
        for kill in range(args.kills):
            process = writer.start("loop")
            time.sleep(rng.uniform(0, 0.03))
            process.send_signal(signal.SIGKILL)
            process.wait()
            table = writer.check_whole_store()
            if table < last:
                raise store_files.StoreFault("kill %d: table %d went back to %d" % (kill, last, table))
            advanced += table > last
            last = table
        # The last kill may cut a save short; any earlier one's leftovers must have been cleared by a later save.
        leftovers = [name for name in os.listdir(writer.folder()) if name != "settings.ini"]
        if len(leftovers) > 1:
            raise store_files.StoreFault("interrupted saves pile up: %s" % leftovers)
        print("%d kills, the store whole after each; it had moved on after %d of them, to table %d in all; "
              "%d unfinished temporary files left beside it" % (args.kills, advanced, last, len(leftovers)))
    except store_files.StoreFault as fault:
        print("FAILED:", fault)
        return 1
    finally:
        shutil.rmtree(config_home, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
