"""A private X display with a window manager and a Wine prefix, and what the Wine tests do with them.

Everything started here is stopped again when the session ends, also when a test fails halfway.
"""
import codecs
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

# The display and the waits are shared with the GTK tests, one folder up; the Wine tests take them from here.
sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from waiting import TestFailure, Unmet, wait_for_exit, wait_until
from x_display import TOOL_SECONDS, XDisplay, wait_for_drag
from blocks import blocks_not_uniform

SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768
GAME_KEY = r"HKEY_CURRENT_USER\Software\Kestrova\Tavrik"
DESKTOP_KEY = r"HKEY_CURRENT_USER\Control Panel\Desktop"
OLD_MACHINE_KEY = r"HKEY_LOCAL_MACHINE\Software\Kestrova\Tavrik"


def wine_environment(prefix, display=None):
    env = dict(os.environ)
    env.update(WINEPREFIX=str(prefix), WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    if display is not None:
        env["DISPLAY"] = display
    return env


def windows_path(path):
    """A Unix path as the programs under Wine name it, through the drive Z: that holds the whole file system."""
    return "Z:" + str(path).replace("/", "\\")


class Session:
    """Xvfb on a display it picks itself, openbox on it, the prefix's wineserver, and a folder for the files the
    programs write; all stopped or removed at exit."""

    def __init__(self, prefix, screen=(SCREEN_WIDTH, SCREEN_HEIGHT)):
        self.prefix = Path(prefix)
        self.screen = screen
        self.processes = []
        self.x_display = XDisplay(f"{screen[0]}x{screen[1]}x24")
        self.display = None
        self.folder = None
        self.unstarted = 0  # programs that ended at once, saying nothing, and were started again

    def __enter__(self):
        self.display = self.x_display.open()
        self.folder = Path(tempfile.mkdtemp(prefix="tavrik-wine-"))
        return self

    def __exit__(self, *exc):
        subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL, check=False)
        for process in reversed(self.processes):
            if process.poll() is None:
                process.kill()
            process.wait()
        self.x_display.close()
        shutil.rmtree(self.folder, ignore_errors=True)
        return False

    @property
    def env(self):
        return wine_environment(self.prefix, self.display)

    # ---- programs ----

    def wine(self, *args, check=True, timeout=60):
        result = self._run_wine(args, timeout)
        # Under load, now and then a program started under Wine ends with code 1 having said nothing, not even Wine
        # (seen with regedit and with the store writer right after a kill): it never ran, and it is started once
        # more. A run that said anything counts as it is.
        if result.returncode == 1 and not result.stdout and not result.stderr:
            self.unstarted += 1
            result = self._run_wine(args, timeout)
        if check and result.returncode != 0:
            said = result.stderr.decode(errors="replace").strip().splitlines()
            raise TestFailure("wine %s ended with code %d after %d bytes of output; its last words: %r" %
                              (" ".join(map(str, args)), result.returncode, len(result.stdout), said[-3:]))
        return result

    def _run_wine(self, args, timeout):
        # The output goes through files: a program that happens to start Wine's own services hands them its output,
        # and they outlive it, so a pipe would stay open until the wineserver stops.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            ended = subprocess.run(["wine", *map(str, args)], env=self.env, stdout=out, stderr=err, timeout=timeout)
            out.seek(0)
            err.seek(0)
            return subprocess.CompletedProcess(ended.args, ended.returncode, out.read(), err.read())

    def start(self, program, *args, environment=None, folder=None, output=subprocess.DEVNULL):
        """The program, started in `folder` (the test's own when None), with `environment` added to the session's;
        its standard output goes to `output`."""
        env = dict(self.env, **(environment or {}))
        process = subprocess.Popen(["wine", str(program), *map(str, args)], env=env, cwd=folder, stdout=output,
                                   stderr=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True, text=True,
                                check=False, timeout=TOOL_SECONDS)
        if result.returncode != 0:
            if check:
                raise AssertionError(f"xdotool {' '.join(map(str, args))} failed: {result.stderr.strip()}")
            return None
        return result.stdout

    # ---- the registry, through .reg files, so names and texts do not depend on any locale ----

    def import_registry(self, text):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "seed.reg"
            content = "Windows Registry Editor Version 5.00\n\n" + text
            path.write_bytes(codecs.BOM_UTF16_LE + content.replace("\n", "\r\n").encode("utf-16-le"))
            self.wine("regedit", "/S", path)

    def export_registry(self, key):
        """The values of `key` as {name: (type, value)}, or None when the key does not exist."""
        keys = self.export_registry_tree(key)
        return None if keys is None else keys.get(key.lower(), {})

    def export_registry_tree(self, key):
        """`key` and every key under it as {key in lower case: {name: (type, value)}}, or None when it does not
        exist."""
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "export.reg"
            if self.wine("regedit", "/E", path, key, check=False).returncode != 0 or not path.exists():
                return None
            return parse_reg_export(path.read_bytes().decode("utf-16"))

    def delete_key(self, key):
        self.wine("reg", "delete", key, "/f", check=False)

    def set_dpi(self, dpi):
        """The desktop's DPI for the programs started from now on: Wine reads it when its server starts."""
        self.import_registry(reg_key_text(DESKTOP_KEY, {"LogPixels": reg_dword(dpi)}))
        subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL, check=False)
        subprocess.run(["wineserver", "-w"], env=self.env, stderr=subprocess.DEVNULL, check=False, timeout=60)

    # ---- windows and pictures ----

    def game_window(self, process):
        """The game's main window once it is visible; fails at once when the game has ended."""
        def visible():
            if process.poll() is not None:
                raise AssertionError(f"the game ended with code {process.returncode} before its window appeared")
            found = self.xdotool("search", "--onlyvisible", "--name", "^The Tavrik!$", check=False)
            return found or Unmet("no visible window named The Tavrik!")
        # Wine starts its own services with the first program on a display, which takes a while.
        return wait_until(visible, 30, "the game window").split()[0]

    def geometry(self, window):
        values = dict(line.split("=", 1) for line in self.xdotool("getwindowgeometry", "--shell", window).split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def screenshot(self, left, top, width, height):
        """The screen area as rows of (r, g, b) bytes."""
        raw = subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "-depth", "8",
                              "rgb:-"], env=self.env, capture_output=True, check=True, timeout=TOOL_SECONDS).stdout
        return Picture(width, height, raw)


class Picture:
    def __init__(self, width, height, raw):
        if len(raw) != width * height * 3:
            raise AssertionError(f"screenshot of {len(raw)} bytes for {width}x{height}")
        self.width, self.height, self.raw = width, height, raw

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.raw[i:i + 3])

    def changed_pixels(self, other):
        return [(i // 3 % self.width, i // 3 // self.width) for i in range(0, len(self.raw), 3)
                if self.raw[i:i + 3] != other.raw[i:i + 3]]

    def distinct_colours(self):
        return len({self.raw[i:i + 3] for i in range(0, len(self.raw), 3)})

    def blocks_not_uniform(self, factor):
        """How many factor-by-factor blocks, from the top-left corner, hold more than one colour."""
        return blocks_not_uniform(self, factor)


def parse_reg_export(text):
    keys, values = {}, None
    for line in text.replace("\\\r\n  ", "").splitlines():
        if line.startswith("["):
            values = keys.setdefault(line.strip("[]").lower(), {})
        elif values is not None and line.startswith('"'):
            match = re.match(r'"((?:[^"\\]|\\.)*)"=(.*)', line)
            name, data = match.group(1), match.group(2)
            values[name] = parse_reg_data(data)
    return keys


def parse_reg_data(data):
    if data.startswith("dword:"):
        number = int(data[6:], 16)
        return ("dword", number - (1 << 32) if number >= 1 << 31 else number)
    if data.startswith('"'):
        return ("sz", data[1:-1].replace('\\"', '"').replace("\\\\", "\\"))
    return ("other", data)


def locale_environment(locale, folder):
    """What makes Wine run a program as on a system of the Unix `locale` (such as ru_RU.UTF-8), whose language gives
    the ANSI code page: the locale is compiled into `folder` from the system's locale sources, so that it need not be
    installed. Its character set must be UTF-8, in which Wine takes the Unix file names."""
    language, charset = locale.split(".")
    subprocess.run(["localedef", "-i", language, "-f", charset, str(Path(folder) / locale)], check=True,
                   capture_output=True, timeout=TOOL_SECONDS)
    return {"LOCPATH": str(folder), "LC_ALL": locale, "LANG": locale}


def reg_dword(number):
    return f"dword:{number & 0xFFFFFFFF:08x}"


def reg_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def reg_key_text(key, values):
    lines = [f"[{key}]"] + [f'"{name}"={data}' for name, data in values.items()]
    return "\n".join(lines) + "\n\n"


def bmp_size(path):
    header = Path(path).read_bytes()[:26]
    return int.from_bytes(header[18:22], "little", signed=True), abs(int.from_bytes(header[22:26], "little",
                                                                                      signed=True))


def make_prefix(prefix):
    """A fresh Wine prefix; wineboot runs without a display, and no mono or gecko installer is offered."""
    shutil.rmtree(prefix, ignore_errors=True)
    env = wine_environment(prefix)
    env.pop("DISPLAY", None)
    booted = subprocess.run(["wineboot", "-i"], env=env, capture_output=True, text=True, errors="replace",
                            timeout=240)
    if booted.returncode != 0:
        said = " / ".join(booted.stderr.strip().splitlines()[-3:])
        raise AssertionError(f"wineboot -i ended with code {booted.returncode}: {said or 'no message'}")
    subprocess.run(["wineserver", "-w"], env=env, check=True, timeout=120)
