#!/usr/bin/env python3
"""Runs one of the Windows check programs under Wine in the tests' prefix; passes on what it printed and its exit
code. It runs in a session of its own, as the game does, so that no Wine service it starts outlives it.

PREFIX PROGRAM [ARGUMENT...]
"""
import sys

import wine_session


def main(prefix, program, *arguments):
    with wine_session.Session(prefix) as session:
        result = session.wine(program, *arguments, check=False, timeout=120)
    sys.stdout.write(result.stdout.decode(errors="replace"))
    sys.stderr.write(result.stderr.decode(errors="replace"))
    return result.returncode


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
