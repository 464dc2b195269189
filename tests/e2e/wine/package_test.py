#!/usr/bin/env python3
"""The Windows zip, packed by CPack from the cross build: one folder named like the zip, holding the game, its
default skin and the readme, and nothing else; the game without debug sections and declaring the Windows versions it
supports, the readme with Windows line ends.

package_test.py CPACK CROSS_BUILD
"""
import re
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path

EXPECTED_FILES = {"tavrik.exe", "skin.dll", "readme.txt"}
# Windows 7, 8, 8.1, and 10 and 11.
SUPPORTED_OS = {"35138b9a-5d96-4fbd-8e2d-a2440225f93a", "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",
                "1f676c76-80e1-4239-95bb-83d0f6d0da78", "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"}


def check_game(exe):
    sections = subprocess.run(["x86_64-w64-mingw32-objdump", "-h", exe], check=True, capture_output=True,
                              text=True).stdout
    if "debug" in sections:
        sys.exit("tavrik.exe in the zip keeps its debug sections")
    declared = set(re.findall(rb'<supportedOS Id="\{([0-9a-f-]+)\}"', exe.read_bytes()))
    if {guid.decode() for guid in declared} != SUPPORTED_OS:
        sys.exit(f"the manifest declares {sorted(declared)} as supported, expected Windows 7 to 11")


def check_readme(text):
    lines = text.split(b"\n")
    if lines[-1] != b"" or not all(line.endswith(b"\r") for line in lines[:-1]):
        sys.exit("readme.txt does not end every line with CR LF")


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
            package.extractall(folder)
        print(f"{packages[0].name}: {files}")
        expected = {f"{packages[0].stem}/{name}" for name in EXPECTED_FILES}
        if sorted(files) != sorted(expected):
            sys.exit(f"the zip holds {sorted(files)}, expected {sorted(expected)}")
        top = Path(folder) / packages[0].stem
        check_game(top / "tavrik.exe")
        check_readme((top / "readme.txt").read_bytes())
    print("Windows zip: passed")
