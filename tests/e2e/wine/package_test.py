#!/usr/bin/env python3
"""The Windows zip, packed by CPack from the cross build: one folder named like the zip, holding the game, its
default skin and the readme, and nothing else.

package_test.py CPACK CROSS_BUILD
"""
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

EXPECTED_FILES = {"tavrik.exe", "skin.dll", "readme.txt"}

if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    cpack, build = sys.argv[1:]
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([cpack, "--config", Path(build) / "CPackConfig.cmake", "-B", folder], check=True,
                       stdout=subprocess.DEVNULL)
        packages = list(Path(folder).glob("*.zip"))
        if len(packages) != 1:
            sys.exit(f"CPack made {[package.name for package in packages]}, expected one zip")
        with zipfile.ZipFile(packages[0]) as package:
            files = [name for name in package.namelist() if not name.endswith("/")]
    print(f"{packages[0].name}: {files}")
    expected = {f"{packages[0].stem}/{name}" for name in EXPECTED_FILES}
    if sorted(files) != sorted(expected):
        sys.exit(f"the zip holds {sorted(files)}, expected {sorted(expected)}")
    print("Windows zip: passed")
