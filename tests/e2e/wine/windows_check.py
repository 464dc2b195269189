#!/usr/bin/env python3
"""Runs one of the Windows check programs under Wine in the tests' prefix; passes on what it printed and its exit
code. It runs in a session of its own, as the game does, so that no Wine service it starts outlives it. With
--clean-store, the game's registry keys are removed before and after, as a check of the store needs.

[--clean-store] PREFIX PROGRAM [ARGUMENT...]
"""
import sys

import wine_session
from wine_game import clean_store


def main(prefix, program, *arguments, clean=False):
    with wine_session.Session(prefix) as session:
        if clean:
            clean_store(session)  # a key left under HKEY_LOCAL_MACHINE would be read in place of the user's
        result = session.wine(program, *arguments, check=False, timeout=120)
        if clean:
            clean_store(session)
    sys.stdout.write(result.stdout.decode(errors="replace"))
    sys.stderr.write(result.stderr.decode(errors="replace"))
    return result.returncode


if __name__ == "__main__":
    clean = sys.argv[1:2] == ["--clean-store"]
    words = sys.argv[2:] if clean else sys.argv[1:]
    if len(words) < 2:
        sys.exit(__doc__)
    sys.exit(main(*words, clean=clean))
