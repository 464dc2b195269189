#!/usr/bin/env python3
"""The game's skin reader against Windows itself: both skin files, read by each, must give the same pictures.

skin_files_test.py PREFIX BIN_FOLDER
"""
import sys
import time
from pathlib import Path

import wine_session

if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    started = time.monotonic()
    folder = Path(sys.argv[2])
    # Windows decodes the bitmaps for the screen, so the check needs a display.
    with wine_session.Session(sys.argv[1]) as session:
        result = session.wine(folder / "skin_resources_check.exe", folder / "skin.dll", folder / "test_skin.dll",
                              check=False)
    print(result.stdout.decode("utf-8", "replace"))
    if result.returncode != 0:
        sys.exit("the skin reader and Windows disagree")
    print(f"skin files: passed in {time.monotonic() - started:.1f} s")
