#!/usr/bin/env python3
"""The Debian package, made as the README says, passes lintian and the desktop's validators, and the game unpacked
from it starts with its skin from another folder.

debian_package_test.py SOURCE_DIR
"""
import glob
import os
import subprocess
import sys
import tempfile

from e2e_driver import TABLE_AREA, Skin, check
from game_session import GameSession, TestFailure


def run(*command, **kwargs):
    return subprocess.run(command, check=True, **kwargs)


def build_package(source):
    build = os.path.join(source, "build", "debian")
    for old in glob.glob(os.path.join(build, "*.deb")):
        os.remove(old)
    run("cmake", "--workflow", "--preset", "debian", "--fresh", cwd=source, stdout=subprocess.DEVNULL)
    packages = glob.glob(os.path.join(build, "*.deb"))
    check(len(packages) == 1, "the workflow made %s, expected one package" % packages)
    return packages[0]


def check_control(package):
    fields = dict(line.split(": ", 1) for line in run("dpkg-deb", "-f", package, capture_output=True,
                                                          text=True).stdout.splitlines() if ": " in line)
    check(fields.get("Package") == "tavrik" and fields.get("Section") == "games",
          "package %s in section %s" % (fields.get("Package"), fields.get("Section")))
    check("libgtk-3-0" in fields.get("Depends", ""), "no dependency on libgtk-3-0: %s" % fields.get("Depends"))


def check_validators(package, root):
    run("desktop-file-validate", os.path.join(root, "usr/share/applications/tavrik.desktop"))
    for metainfo in glob.glob(os.path.join(root, "usr/share/metainfo/*.xml")) or [""]:
        check(metainfo, "no AppStream metadata in the package")
        run("appstreamcli", "validate", "--no-net", metainfo)
    # Errors fail the test; warnings are printed, to be read.
    run("lintian", "--fail-on", "error", package)


def game_finds_its_skin(root, skin):
    with tempfile.TemporaryDirectory(prefix="tavrik-elsewhere-") as elsewhere:
        os.chdir(elsewhere)
        with GameSession(os.path.join(root, "usr/games/tavrik")) as session:
            shot = session.screenshot()
            check(shot.region(*TABLE_AREA) != skin.background.region(*TABLE_AREA), "no table drawn")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    source = os.path.abspath(sys.argv[1])
    try:
        package = build_package(source)
        check_control(package)
        with tempfile.TemporaryDirectory(prefix="tavrik-deb-") as root:
            run("dpkg-deb", "-x", package, root)
            check_validators(package, root)
            game_finds_its_skin(root, Skin(os.path.join(source, "skins", "default")))
    except (TestFailure, subprocess.CalledProcessError) as failure:
        print("FAILED:", failure)
        return 1
    print("Debian package: passed", os.path.basename(package))
    return 0


if __name__ == "__main__":
    sys.exit(main())
