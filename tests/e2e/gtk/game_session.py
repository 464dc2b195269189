"""One run of the real game on a private X server: start, drive with plain XTEST input, look, clean up."""

import configparser
import os
import random
import shutil
import signal
import subprocess
import tempfile
import time

WINDOW_TITLE = "The Tavrik!"
STORE_GROUP = "Tavrik"


class TestFailure(Exception):
    pass


def listening_sockets():
    with open("/proc/net/unix") as table:
        return {line.split()[-1] for line in table if line.rstrip().endswith(tuple("0123456789"))}


def display_in_use(number):
    """A display is taken when it has a lock file, or a server elsewhere holds its abstract socket: clients try
    that socket first, so they would end up on the other server."""
    return (os.path.exists("/tmp/.X%d-lock" % number) or
            "@/tmp/.X11-unix/X%d" % number in listening_sockets())


def wait_for_server(server, number):
    """True once the server listens on the display; false when it gave up (someone else took the display)."""
    end = time.monotonic() + 10
    while server.poll() is None and time.monotonic() < end:
        if "@/tmp/.X11-unix/X%d" % number in listening_sockets():
            return True
        time.sleep(0.02)
    return False


def wait_until(condition, timeout, what):
    """Polls condition until it returns a true value, which is returned; fails after timeout seconds."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise TestFailure("timed out waiting for " + what)
        time.sleep(0.05)


class GameSession:
    """Xvfb with openbox, a temporary configuration folder, the game; everything is ended on leaving."""

    def __init__(self, game, store=None, screen="1024x768x24", environment=None, cwd=None, wait_for_window=True):
        self.game = game
        self.cwd = cwd
        self.wait_for_window = wait_for_window
        self.screen = screen
        self.game_environment = environment or {}
        self.initial_store = store
        self.processes = []
        self.config_home = tempfile.mkdtemp(prefix="tavrik-e2e-")
        self.display = None
        self.game_process = None
        self.window = None

    # ---- life cycle ----

    def __enter__(self):
        try:
            self._start_x_server()
            self._start(["openbox", "--sm-disable"])
            # A window mapped while the window manager is still starting may never be managed.
            wait_until(self._window_manager_ready, 10, "openbox")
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
        for process in reversed(self.processes):
            if process.poll() is None:
                process.kill()
            process.wait()
        self.processes = []
        shutil.rmtree(self.config_home, ignore_errors=True)

    def _environment(self):
        env = dict(os.environ, DISPLAY=self.display, XDG_CONFIG_HOME=self.config_home)
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"  # GTK keeps its objects until exit
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def _start(self, command, environment=None, stderr=subprocess.DEVNULL, **kwargs):
        process = subprocess.Popen(command, env=dict(self._environment(), **(environment or {})),
                                   stdout=subprocess.DEVNULL, stderr=stderr, **kwargs)
        self.processes.append(process)
        return process

    def _start_x_server(self):
        if shutil.which("Xvfb") is None:
            raise TestFailure("Xvfb is not installed (Debian package xvfb)")
        for number in random.sample(range(100, 1000), 20):
            if display_in_use(number):
                continue
            server = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", self.screen, "-nolisten", "tcp"],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.processes.append(server)
            if wait_for_server(server, number):
                self.display = ":%d" % number
                return
        raise TestFailure("no X server could be started")

    def _window_manager_ready(self):
        result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self._environment(),
                                capture_output=True, text=True, timeout=10)
        return "window id" in result.stdout

    def start_game(self):
        with open(self.errors_path(), "wb") as errors:
            self.game_process = self._start([self.game], self.game_environment, cwd=self.cwd, stderr=errors)
        if self.wait_for_window:
            self.window = wait_until(self._find_main_window, 10, "the game's window")
            self.focus_main_window()

    def errors_path(self):
        return os.path.join(self.config_home, "stderr.txt")

    def game_errors(self):
        """What the game has written to standard error so far."""
        with open(self.errors_path(), encoding="utf-8", errors="replace") as errors:
            return errors.read()

    def start_other_window(self, command, name):
        """Another program's window on the same desktop, ended with the session; returns its window."""
        self._start(command)
        return wait_until(lambda: self.xdotool("search", "--onlyvisible", "--name", name, check=False).split(), 10,
                          "the window of " + command[0])[0]

    def _find_main_window(self):
        found = self.xdotool("search", "--onlyvisible", "--name", "^" + WINDOW_TITLE + "$", check=False)
        return found.split()[0] if found else None

    def wait_for_exit(self, timeout=10):
        try:
            return self.game_process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise TestFailure("the game did not end")

    def quit_by_signal(self, signal_number=signal.SIGTERM):
        """Sends the signal a logout sends and returns the exit code and how many seconds the game took to end."""
        start = time.monotonic()
        self.game_process.send_signal(signal_number)
        code = self.wait_for_exit()
        return code, time.monotonic() - start

    # ---- input and windows ----

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self._environment(), capture_output=True, text=True,
                                timeout=10)
        if check and result.returncode != 0:
            raise TestFailure("xdotool %s failed: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout.strip()

    def focus_main_window(self):
        self.xdotool("windowfocus", "--sync", self.window)

    def key(self, *keys):
        self.xdotool("key", "--delay", "30", *keys)

    def type_text(self, text):
        self.xdotool("type", "--delay", "40", text)

    def click_client(self, x, y):
        """Moves the pointer to client (x, y) of the main window and clicks the left button."""
        left, top, _, _ = self.geometry()
        self.xdotool("mousemove", "--sync", str(left + x), str(top + y))
        self.xdotool("click", "1")

    def geometry(self, window=None):
        """(left, top, width, height) of a window on the screen."""
        values = {}
        output = self.xdotool("getwindowgeometry", "--shell", window or self.window)
        for line in output.splitlines():
            name, _, value = line.partition("=")
            values[name] = int(value) if value.lstrip("-").isdigit() else value
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def active_window(self):
        return self.xdotool("getactivewindow", check=False)

    def game_windows(self):
        """The visible windows of the game's process."""
        output = self.xdotool("search", "--onlyvisible", "--pid", str(self.game_process.pid), check=False)
        return output.split()

    def wait_for_dialog(self):
        """Waits until a window of the game other than the main one (if any) is visible and returns it."""
        return wait_until(lambda: next((w for w in self.game_windows() if w != self.window), None), 10,
                          "a dialog")

    def wait_for_no_dialog(self):
        wait_until(lambda: self.game_windows() == [self.window], 10, "the dialog to close")

    # ---- pictures ----

    def screenshot(self, window=None):
        """The pixels of the main window, or of another window of the game, as a Picture."""
        _, _, width, height = self.geometry(window)
        data = subprocess.run(["import", "-window", window or self.window, "-depth", "8", "rgb:-"],
                              env=self._environment(), capture_output=True, timeout=10, check=True).stdout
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
        count = 0
        for top in range(0, self.height - factor + 1, factor):
            for left in range(0, self.width - factor + 1, factor):
                block = {self.pixel(left + dx, top + dy) for dy in range(factor) for dx in range(factor)}
                count += len(block) > 1
        return count
