#!/usr/bin/env python3
"""The store cases every backend runs, on the Windows registry store under Wine: store_cases.exe seeds the game's
key with values of the registry's own types and runs each case through the shell's load and save.

store_cases_test.py PREFIX BIN_FOLDER
"""
import sys
import time
from pathlib import Path

import wine_session
from wine_game import check, clean_store


def test_store_cases(session, bin_folder):
    clean_store(session)  # a key left under HKEY_LOCAL_MACHINE would be read in place of a missing user's key
    result = session.wine(Path(bin_folder) / "store_cases.exe", check=False)
    clean_store(session)
    print(result.stdout.decode("utf-8", "replace"), end="")
    check(result.returncode == 0, f"store_cases.exe ended with {result.returncode}: {result.stderr.decode()[-2000:]}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    started = time.monotonic()
    with wine_session.Session(sys.argv[1]) as wine:
        test_store_cases(wine, sys.argv[2])
    print(f"store cases: passed in {time.monotonic() - started:.1f} s")
