#!/usr/bin/env python3
"""Set-up and clean-up shared by the Wine tests: the cross build of the game and one fresh Wine prefix.

setup SOURCE CROSS_BUILD SKIN_MAKER DIALOG_SCRIPT PREFIX    cleanup PREFIX
"""
import shutil
import subprocess
import sys
import threading
import time

import wine_session


def cross_build(source, build, skin_maker, dialog_script):
    # The host build's own programs, so that the cross build needs no native build of its own.
    subprocess.run(["cmake", "--preset", "mingw", "-B", build, f"-DTAVRIK_HOST_SKIN_MAKER={skin_maker}",
                    f"-DTAVRIK_HOST_DIALOG_SCRIPT={dialog_script}", "-DTAVRIK_WINE_CHECKS=ON"], cwd=source, check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "--parallel"], check=True, stdout=subprocess.DEVNULL)


def setup(source, build, skin_maker, dialog_script, prefix):
    # The prefix boots while the game compiles; both take a while.
    started = time.monotonic()
    failures = []

    def boot():
        try:
            wine_session.make_prefix(prefix)
        except Exception as error:  # reported below, after the build
            failures.append(f"the Wine prefix could not be made: {error}")

    booting = threading.Thread(target=boot)
    booting.start()
    try:
        cross_build(source, build, skin_maker, dialog_script)
    finally:
        booting.join()
    if failures:
        sys.exit("\n".join(failures))
    print(f"cross build and Wine prefix ready in {time.monotonic() - started:.1f} s")


def cleanup(prefix):
    subprocess.run(["wineserver", "-k"], env=wine_session.wine_environment(prefix), stderr=subprocess.DEVNULL,
                   check=False)
    shutil.rmtree(prefix, ignore_errors=True)


if __name__ == "__main__":
    if sys.argv[1:2] == ["setup"] and len(sys.argv) == 7:
        setup(*sys.argv[2:])
    elif sys.argv[1:2] == ["cleanup"] and len(sys.argv) == 3:
        cleanup(sys.argv[2])
    else:
        sys.exit(__doc__)
