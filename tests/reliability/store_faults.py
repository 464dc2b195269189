#!/usr/bin/env python3
"""Saving when the disk fails: an unreadable store, a read-only store folder, a full disk.

python3 store_faults.py --writer STORE_WRITER --game GAME --e2e-folder FOLDER

Each case says what it found or why it was skipped. A failed save must show the error box, keep the old store whole
and leave nothing half-written; an unreadable store loads as the defaults and is kept aside before it is replaced.
"""

import argparse
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile

import store_files
from store_files import StoreFault

NOBODY = 65534
SAVE_ERROR = "Error: Не могу сохранить настройки и таблицу рекордов."


class Skipped(Exception):
    pass


@contextlib.contextmanager
def folder_of(owner):
    """A temporary configuration folder that `owner` (a user id, or None for ourselves) may write."""
    folder = tempfile.mkdtemp(prefix="tavrik-faults-")
    try:
        if owner is not None:
            os.chown(folder, owner, owner)
        yield folder
    finally:
        # A folder left read-only by a case must not stop the clean-up.
        for root, folders, _ in os.walk(folder):
            for name in folders:
                os.chmod(os.path.join(root, name), 0o700)
        shutil.rmtree(folder, ignore_errors=True)


def unprivileged(writer_program, config_home):
    """The writer as a user for whom permissions bite: ourselves when not root, else nobody through setpriv."""
    if os.geteuid() != 0:
        return store_files.StoreWriter(writer_program, config_home)
    if shutil.which("setpriv") is None:
        raise Skipped("running as root and setpriv (util-linux) is missing, so permissions cannot be tested")
    prefix = ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups", "--"]
    return store_files.StoreWriter(writer_program, config_home, prefix)


def expect_failed_save(writer, table, old_table):
    result = writer.run("save", str(table), check=False)
    if result.returncode == 0:
        raise StoreFault("the save of table %d succeeded" % table)
    if SAVE_ERROR not in result.stderr:
        raise StoreFault("no error box for the failed save: %r" % result.stderr)
    if writer.check_whole_store() != old_table:
        raise StoreFault("the failed save changed the store")
    leftovers = sorted(set(os.listdir(writer.folder())) - {"settings.ini"})
    if leftovers:
        raise StoreFault("the failed save left %s" % leftovers)


def unreadable_store(args):
    with folder_of(None if os.geteuid() != 0 else NOBODY) as home:
        writer = unprivileged(args.writer, home)
        defaults = writer.run("load").stdout  # no store yet: the initial values
        writer.run("save", "1")
        os.chmod(writer.path(), 0)
        if writer.run("load").stdout != defaults:
            raise StoreFault("an unreadable store did not load as the defaults")
        writer.run("save", "2")
        if writer.check_whole_store() != 2:
            raise StoreFault("the save after an unreadable store did not write the new table")
        os.chmod(writer.path() + ".corrupt", 0o600)
        kept = store_files.StoreWriter(args.writer, home)
        os.replace(writer.path() + ".corrupt", writer.path())
        if kept.check_whole_store() != 1:
            raise StoreFault("the unreadable store was not kept as it was")
    return "loaded as the defaults, kept aside whole, the next save wrote a whole store"


def read_only_folder(args):
    with folder_of(None if os.geteuid() != 0 else NOBODY) as home:
        writer = unprivileged(args.writer, home)
        writer.run("save", "1")
        os.chmod(writer.folder(), 0o500)
        expect_failed_save(writer, 2, 1)
    return "the save failed with the error box and the old store stayed whole"


@contextlib.contextmanager
def small_disk(mount_point, size="64k"):
    if os.geteuid() != 0:
        raise Skipped("not root, so no tmpfs can be mounted")
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=" + size, "tavrik-full", mount_point],
                             capture_output=True, text=True)
    if mounted.returncode != 0:
        raise Skipped("mounting a tmpfs is not permitted here: " + mounted.stderr.strip())
    try:
        yield mount_point
    finally:
        subprocess.run(["umount", "-l", mount_point], check=False)


def fill_up(folder):
    """Fills the disk that holds folder until not one more byte fits."""
    with open(os.path.join(folder, "filler"), "wb", buffering=0) as filler:
        for block_size in (4096, 1):
            with contextlib.suppress(OSError):
                while True:
                    filler.write(b"\0" * block_size)


def full_disk(args):
    with folder_of(None) as home, small_disk(home):
        writer = store_files.StoreWriter(args.writer, home)
        writer.run("save", "1")
        fill_up(home)
        expect_failed_save(writer, 2, 1)
    return "the save failed with the error box and the old store stayed whole"


def full_disk_in_the_game(args):
    sys.path.insert(0, args.e2e_folder)
    from game_session import GameSession, wait_until

    session = GameSession(args.game)
    try:
        with small_disk(session.config_home):
            store = {name: value for name, value in zip(store_files.STORE_NAMES, ["30", "40"] + ["Full", 5] * 10 +
                                                        ["skin.dll", 0, 30, "Tester"])}
            session.write_store(store)
            with open(session.store_path(), "rb") as saved:
                before = saved.read()
            fill_up(session.config_home)
            with session:
                session.key("Escape")
                box = session.wait_for_dialog()
                title = session.xdotool("getwindowname", box)
                if title != "Error":
                    raise StoreFault("a window %r instead of the error box" % title)
                session.xdotool("windowfocus", box)
                session.wait_for_focus(box, "the error box's focus")
                session.key("Return")
                if session.wait_for_exit() != 0:
                    raise StoreFault("the game did not end with 0 after the error box")
                with open(session.store_path(), "rb") as saved:
                    if saved.read() != before:
                        raise StoreFault("the store changed")
    finally:
        session.close()
    return "Esc showed the error box, the game ended with 0 after it, the store stayed as it was"


CASES = [unreadable_store, read_only_folder, full_disk, full_disk_in_the_game]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--writer", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--e2e-folder", required=True, help="the end-to-end tests' folder, for its game session")
    args = parser.parse_args()
    failed = 0
    for case in CASES:
        try:
            print("%s: %s" % (case.__name__, case(args)))
        except Skipped as reason:
            print("%s: SKIPPED, %s" % (case.__name__, reason))
        except Exception as fault:
            print("%s: FAILED, %s" % (case.__name__, fault))
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
