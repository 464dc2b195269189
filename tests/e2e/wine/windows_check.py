#!/usr/bin/env python3
"""Runs one of the Windows check programs under Wine in the tests' prefix; passes on what it printed and its exit
code. The programs need no display.

PREFIX PROGRAM [ARGUMENT...]
"""
import sys

import wine_session


def main(prefix, program, *arguments):
    result = wine_session.run_wine(wine_session.wine_environment(prefix), program, *arguments, check=False,
                                   timeout=120)
    sys.stdout.write(result.stdout.decode(errors="replace"))
    sys.stderr.write(result.stderr.decode(errors="replace"))
    return result.returncode


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
