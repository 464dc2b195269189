"""One run of the real game on a private X server: start, drive with plain XTEST input, look, clean up."""

import configparser
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The display and the waits are shared with the Wine tests, one folder up.
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from waiting import TestFailure, Unmet, wait_for_exit, wait_until
from x_display import TOOL_SECONDS, XDisplay, wait_for_drag
from blocks import blocks_not_uniform

WINDOW_TITLE = "The Tavrik!"
STORE_GROUP = "Tavrik"


EMPTY_SPOT = (150, 282)  # client point below the playfield's table, outside every menu area
WINDOW_SECONDS = 60  # for a window to appear, to close or to take the focus; a loaded machine is slow
EXIT_SECONDS = 30


class GameSession:
    """Xvfb with a window manager (openbox unless named, None for none), a temporary configuration folder, the game;
    everything is ended on leaving."""

    def __init__(self, game, store=None, screen="1024x768x24", environment=None, cwd=None, wait_for_window=True,
                 window_manager="openbox"):
        self.game = game
        self.game_environment = environment or {}
        self.cwd = cwd
        self.wait_for_window = wait_for_window
        self.initial_store = store
        self.x_display = XDisplay(screen, window_manager)
        self.folder = tempfile.mkdtemp(prefix="tavrik-e2e-")
        self.config_home = os.path.join(self.folder, "config")
        os.mkdir(self.config_home)
        # Beside the configuration, which a test may put on a full disk.
        self.frame_log = os.path.join(self.folder, "frames.log")
        self.display = None
        self.game_process = None
        self.other_processes = []
        self.window = None

    # ---- life cycle ----

    def __enter__(self):
        try:
            self.display = self.open_desktop()
            if self.initial_store is not None:
                self.write_store(self.initial_store)
            self.start_game()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        for process in [self.game_process, *self.other_processes]:
            if process is not None and process.poll() is None:
                process.kill()
                process.wait()
        self.close_desktop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def open_desktop(self):
        """Starts the desktop the game runs on and returns its display's name."""
        return self.x_display.open()

    def close_desktop(self):
        self.x_display.close()

    def desktop_environment(self):
        return self.x_display.environment()

    def _environment(self):
        env = dict(self.desktop_environment(), XDG_CONFIG_HOME=self.config_home, TAVRIK_FRAME_LOG=self.frame_log)
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"  # GTK keeps its objects until exit
        return env

    def start_game(self):
        with open(self.errors_path(), "wb") as errors:
            self.game_process = subprocess.Popen([self.game], env=dict(self._environment(), **self.game_environment),
                                                 cwd=self.cwd, stdout=subprocess.DEVNULL, stderr=errors)
        if self.wait_for_window:
            self.window = wait_until(self._main_window, WINDOW_SECONDS, "the game's window")
            # Frames presented after the window appeared have been drawn, so a screenshot shows the game.
            self.wait_for_frames(2)
            self.focus_main_window()

    def errors_path(self):
        return os.path.join(self.folder, "stderr.txt")

    def game_errors(self):
        """What the game has written to standard error so far."""
        with open(self.errors_path(), encoding="utf-8", errors="replace") as errors:
            return errors.read()

    def start_other_window(self, command, name):
        """Another program's window on the same desktop, ended with the session; returns its window."""
        self.other_processes.append(subprocess.Popen(command, env=self._environment(), stdout=subprocess.DEVNULL,
                                                     stderr=subprocess.DEVNULL))

        def shown():
            found = self.xdotool("search", "--onlyvisible", "--name", name, check=False).split()
            return found[0] if found else Unmet("no visible window named " + name)
        return wait_until(shown, WINDOW_SECONDS, "the window of " + command[0])

    def _main_window(self):
        self._check_running()
        # This game's own: another copy's may be on the same desktop.
        found = self.xdotool("search", "--all", "--onlyvisible", "--pid", str(self.game_process.pid),
                             "--name", "^" + WINDOW_TITLE + "$", check=False)
        return found.split()[0] if found else Unmet("no visible window named %s (%s)" % (WINDOW_TITLE,
                                                                                        self._progress()))

    def _progress(self):
        """How far the game got by its own word, so that a window never seen tells a game that hung from one that
        showed its window where it was not seen."""
        try:
            with open(self.frame_log) as log:
                lines = log.read().splitlines()
        except FileNotFoundError:
            lines = []
        mapped = any(line.startswith("mapped ") for line in lines)
        frames = sum(1 for line in lines if line.startswith("frame "))
        said = self.game_errors().strip().splitlines()
        return "the game logged %s and %d frames; standard error: %s" % (
            "its window mapped" if mapped else "no window mapped", frames, said[-1] if said else "nothing")

    def _check_running(self):
        """Fails at once when the game has ended: nothing it was to do will happen."""
        if self.game_process.poll() is not None:
            said = self.game_errors().strip().splitlines()
            raise TestFailure("the game ended with code %d: %s" % (self.game_process.returncode,
                                                                    said[-1] if said else "nothing on standard error"))

    def wait_for_exit(self, timeout=EXIT_SECONDS):
        return wait_for_exit(self.game_process, timeout, "the game to end")

    def quit_by_signal(self, signal_number=signal.SIGTERM):
        """Sends the signal a logout sends and returns the exit code and how many seconds the game took to end."""
        start = time.monotonic()
        self.game_process.send_signal(signal_number)
        code = self.wait_for_exit()
        return code, time.monotonic() - start

    def frame_times(self):
        """When the game presented each of its frames so far, in seconds of the monotonic clock."""
        try:
            with open(self.frame_log) as log:
                # A line still being written has no line end yet.
                return [int(line.split()[1]) / 1e6 for line in log if line.startswith("frame ") and
                        line.endswith("\n")]
        except FileNotFoundError:
            return []

    def frames_presented(self):
        return len(self.frame_times())

    def wait_for_frames(self, count, since=None):
        """Waits until the game has presented count more frames than now, or than `since`, an earlier
        frames_presented()."""
        before = self.frames_presented() if since is None else since

        def presented():
            self._check_running()
            new = len(self.frame_times()) - before
            return new >= count or Unmet("%d of them so far" % new)
        wait_until(presented, WINDOW_SECONDS, "%d more frames" % count)

    # ---- input and windows ----

    def xdotool(self, *args, check=True):
        try:
            result = subprocess.run(["xdotool", *args], env=self._environment(), capture_output=True, text=True,
                                    timeout=TOOL_SECONDS)
        except subprocess.TimeoutExpired:
            raise TestFailure("xdotool %s did not end within %d s" % (" ".join(args), TOOL_SECONDS)) from None
        if check and result.returncode != 0:
            raise TestFailure("xdotool %s failed: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout.strip()

    def focus_main_window(self):
        """Gives the main window the keyboard: through the window manager, or on a bare X server, where the keys
        follow the pointer, by moving the pointer over the window."""
        if not self.x_display.with_window_manager:
            left, top, _, _ = self.geometry()
            self.xdotool("mousemove", "--sync", str(left + EMPTY_SPOT[0]), str(top + EMPTY_SPOT[1]))
            return
        self.xdotool("windowfocus", self.window)
        self.wait_for_focus(self.window, "the focus on the main window")

    def wait_for_focus(self, window, what):
        """Waits until window is the focused one."""
        def focused():
            focus = self.xdotool("getwindowfocus", check=False)
            return focus == window or Unmet("the focus is on window %s" % (focus or "none"))
        wait_until(focused, WINDOW_SECONDS, what)

    def input(self, *args):
        """xdotool's input where the desktop takes it: here the game's own X display."""
        return self.xdotool(*args)

    def key(self, *keys):
        self.input("key", "--delay", "30", *keys)

    def set_key_repeat(self, on):
        """The X server's auto-repeat of held keys, on as a desktop has it, or off."""
        subprocess.run(["xset", "r", "on" if on else "off"], env=self._environment(), check=True,
                       timeout=TOOL_SECONDS)

    def type_text(self, text):
        self.x_display.bind_characters(text)
        self.xdotool("type", "--delay", "40", text)

    def click_client(self, x, y):
        """Moves the pointer to client (x, y) of the main window and clicks the left button."""
        left, top = self.input_origin()
        self.input("mousemove", "--sync", str(left + x), str(top + y))
        self.input("click", "1")

    def input_origin(self):
        """The main window's corner where the pointer's input is given."""
        return self.geometry()[:2]

    def geometry(self, window=None):
        """(left, top, width, height) of a window on the screen: its own corner, not its frame's. Not xdotool's
        geometry, which adds the window's place inside a window manager's frame once more."""
        window = window or self.window
        try:
            result = subprocess.run(["xwininfo", "-id", window], env=self._environment(), capture_output=True,
                                    text=True, timeout=TOOL_SECONDS)
        except subprocess.TimeoutExpired:
            raise TestFailure("xwininfo did not end within %d s" % TOOL_SECONDS) from None
        found = [re.search(r"^ *%s: +(-?\d+)$" % name, result.stdout, re.MULTILINE)
                 for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
        if None in found:
            raise TestFailure("xwininfo tells no geometry of window %s: %s" % (window, result.stderr.strip()))
        return tuple(int(match.group(1)) for match in found)

    def game_windows(self):
        """The visible windows of the game's process."""
        output = self.xdotool("search", "--onlyvisible", "--pid", str(self.game_process.pid), check=False)
        return output.split()

    def wait_for_dialog(self, timeout=WINDOW_SECONDS):
        """Waits until a window of the game other than the main one (if any) is visible and returns it."""
        def dialog():
            self._check_running()
            windows = self.game_windows()
            return next((w for w in windows if w != self.window), Unmet("the game's windows: %s" % windows))
        return wait_until(dialog, timeout, "a dialog")

    def wait_for_no_dialog(self):
        def only_main_window():
            windows = self.game_windows()
            return windows == [self.window] or Unmet("the game's windows: %s" % windows)
        wait_until(only_main_window, WINDOW_SECONDS, "the dialog to close")

    # ---- pictures ----

    def screenshot(self, window=None):
        """The pixels of the main window, or of another window of the game, as a Picture."""
        _, _, width, height = self.geometry(window)
        data = subprocess.run(["import", "-window", window or self.window, "-depth", "8", "rgb:-"],
                              env=self._environment(), capture_output=True, timeout=TOOL_SECONDS, check=True).stdout
        if len(data) != width * height * 3:
            raise TestFailure("screenshot of %d bytes for a %dx%d window" % (len(data), width, height))
        return Picture(width, height, data)

    # ---- store ----

    def store_path(self):
        return os.path.join(self.config_home, "tavrik", "settings.ini")

    def write_store(self, values):
        os.makedirs(os.path.dirname(self.store_path()), exist_ok=True)
        with open(self.store_path(), "w", encoding="utf-8") as store:
            store.write("[%s]\n" % STORE_GROUP)
            for name, value in values.items():
                store.write("%s=%s\n" % (name, value))

    def read_store(self):
        """The store's values in file order, as texts."""
        parser = configparser.ConfigParser(interpolation=None)
        parser.optionxform = str
        with open(self.store_path(), encoding="utf-8") as store:
            parser.read_file(store)
        return dict(parser[STORE_GROUP])


class SecondCopy(GameSession):
    """Another copy of the game on the desktop of a running session, with the same configuration folder: it loads
    and saves the same store. It is ended with its own session, which leaves the desktop to the first."""

    def __init__(self, first):
        super().__init__(first.game)
        self.first = first
        self.x_display = first.x_display
        self.config_home = first.config_home

    def open_desktop(self):
        return self.first.display

    def close_desktop(self):
        pass


class Picture:
    """RGB pixels, row by row, top-down."""

    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = data

    def pixel(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.data[offset:offset + 3])

    def region(self, x, y, width, height):
        rows = []
        for row in range(y, y + height):
            start = (row * self.width + x) * 3
            rows.append(self.data[start:start + width * 3])
        return b"".join(rows)

    def blocks_not_uniform(self, factor):
        """How many factor-by-factor blocks, from the top-left corner, hold more than one colour."""
        return blocks_not_uniform(self, factor)
