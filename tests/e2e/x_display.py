"""A private X display for the end-to-end tests: Xvfb on a display number it picks itself, and a window manager on it
(openbox, or i3 or awesome as a new user has them), ready to manage windows. Shared by the GTK and the Wine tests."""
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile

from waiting import CannotStart, TestFailure, Unmet, wait_until

SERVER_SECONDS = 30
WINDOW_MANAGER_SECONDS = 30
DRAG_SECONDS = 20
TOOL_SECONDS = 30  # one call of xprop or xdotool; they answer at once unless the server hangs
STARTS = 2  # of a display whose server or window manager ends while starting


class EndedEarly(TestFailure):
    pass


# i3's own defaults, less what its packaged configuration starts besides (a status bar, a configuration wizard).
I3_CONFIG = "# i3 config file (v4)\nfont pango:monospace 8\nfloating_modifier Mod1\n"


def _i3_command(folder):
    path = os.path.join(folder, "i3.config")
    with open(path, "w") as config:
        config.write(I3_CONFIG)
    return ["i3", "-c", path]


# Each window manager by name: its Debian package and its command, given a folder of its own. awesome runs its
# packaged configuration, with its title bars and its top bar.
WINDOW_MANAGERS = {
    "openbox": ("openbox", lambda folder: ["openbox", "--sm-disable"]),
    "i3": ("i3-wm", _i3_command),
    "awesome": ("awesome", lambda folder: ["awesome"]),
}


class XDisplay:
    """Xvfb and a window manager; open() starts both and returns the display's name, close() ends both. Without a
    window manager (None) it is a bare X server, where the keyboard follows the pointer."""

    def __init__(self, screen, window_manager="openbox"):
        if window_manager is not None and window_manager not in WINDOW_MANAGERS:
            raise TestFailure("no window manager named %s" % window_manager)
        self.screen = screen
        self.window_manager_name = window_manager
        self.with_window_manager = window_manager is not None
        self.name = None
        self.server = None
        self.window_manager = None
        self.window_manager_messages = None
        self.window_manager_folder = None
        self.bound_characters = set()

    def open(self):
        if self.with_window_manager and shutil.which(self.window_manager_name) is None:
            package, _ = WINDOW_MANAGERS[self.window_manager_name]
            missing = "%s is not installed (Debian package %s)" % (self.window_manager_name, package)
            # Most tests run on openbox: without it they fail rather than pass unseen.
            raise TestFailure(missing) if self.window_manager_name == "openbox" else CannotStart(missing)
        for attempt in range(1, STARTS + 1):
            try:
                self._start_server()
                if self.with_window_manager:
                    self._start_window_manager()
                return self.name
            except EndedEarly as ended:
                self.close()
                if attempt == STARTS:
                    raise
                # Seen once on a busy shared machine, cause unknown: a fresh display is not what a test checks.
                print("%s; starting a fresh display" % ended, file=sys.stderr, flush=True)
            except BaseException:
                self.close()
                raise

    def close(self):
        for process in (self.window_manager, self.server):
            if process is not None and process.poll() is None:
                process.kill()
            if process is not None:
                process.wait()
        self.window_manager = self.server = None
        self.bound_characters = set()
        if self.window_manager_messages is not None:
            self.window_manager_messages.close()
            self.window_manager_messages = None
        if self.window_manager_folder is not None:
            shutil.rmtree(self.window_manager_folder, ignore_errors=True)
            self.window_manager_folder = None

    def environment(self):
        env = dict(os.environ, DISPLAY=self.name)
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def _start_server(self):
        if shutil.which("Xvfb") is None:
            raise TestFailure("Xvfb is not installed (Debian package xvfb)")
        # Xvfb skips every display whose socket another server holds, also one no lock file shows (a server in
        # another file system), and reports the number it took; tests running side by side never share one.
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                                        "-nolisten", "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as report:
            if not select.select([report], [], [], SERVER_SECONDS)[0]:
                raise TestFailure("timed out after %d s waiting for Xvfb to report its display" % SERVER_SECONDS)
            number = report.readline().strip()
        if not number:
            raise TestFailure("Xvfb ended with code %s before it opened a display" % self.server.wait())
        self.name = ":" + number

    def _start_window_manager(self):
        # What it says is kept for the failure when it ends early.
        self.window_manager_messages = tempfile.TemporaryFile()
        # Its configuration and runtime files in a folder of its own, so that neither the user's own configuration
        # nor another test's window manager is found.
        self.window_manager_folder = tempfile.mkdtemp(prefix="tavrik-%s-" % self.window_manager_name)
        runtime = os.path.join(self.window_manager_folder, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(self.environment(), XDG_CONFIG_HOME=self.window_manager_folder, XDG_RUNTIME_DIR=runtime)
        _, command = WINDOW_MANAGERS[self.window_manager_name]
        self.window_manager = subprocess.Popen(command(self.window_manager_folder), env=env,
                                               stdout=subprocess.DEVNULL, stderr=self.window_manager_messages)
        # A window mapped while the window manager is still starting may never be managed.
        wait_until(self._window_manager_state, WINDOW_MANAGER_SECONDS, self.window_manager_name)

    def _window_manager_state(self):
        """True once the root window names a live check window that names itself, as a window manager leaves them
        when it has taken the screen, and the manager's supported hints are set; else what is missing."""
        if self.server.poll() is not None:
            raise EndedEarly("Xvfb on %s ended with code %d while %s was starting" %
                              (self.name, self.server.returncode, self.window_manager_name))
        if self.window_manager.poll() is not None:
            self.window_manager_messages.seek(0)
            said = self.window_manager_messages.read().decode("utf-8", "replace").strip().splitlines()
            raise EndedEarly("%s ended with code %d before it managed the display %s: %s" %
                              (self.window_manager_name, self.window_manager.returncode, self.name,
                               said[-1] if said else "no message"))
        root = self.xprop("-root", "_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED")
        check = re.search(r"_NET_SUPPORTING_WM_CHECK\(WINDOW\): window id # (0x[0-9a-f]+)", root)
        if check is None:
            return Unmet("_NET_SUPPORTING_WM_CHECK not set")
        if "_NET_SUPPORTED(ATOM)" not in root:
            return Unmet("_NET_SUPPORTED not set")
        window = check.group(1)
        own = self.xprop("-id", window, "_NET_SUPPORTING_WM_CHECK")
        if ("window id # %s" % window) not in own:
            return Unmet("_NET_SUPPORTING_WM_CHECK names %s, which %s" %
                         (window, "does not name itself" if own else "does not exist"))
        return True

    def bind_characters(self, text):
        """Gives every character of text that the keyboard lacks a key of its own, for good.
        xdotool types such a character by binding a spare key for one press and unbinding it at once; a client
        that reads the changed keyboard map only after the unbinding sees a key without a symbol, and the
        character is lost. A key bound before the typing leaves nothing to race."""
        missing = sorted({char for char in text if ord(char) > 0x7e} - self.bound_characters)
        if not missing:
            return
        keymap = self._tool("xmodmap", "-pke")
        spare = [int(code) for code in re.findall(r"^keycode +(\d+) =\s*$", keymap, re.MULTILINE)]
        # One spare key stays free for xdotool's own use.
        if len(spare) <= len(missing):
            raise TestFailure("the keyboard map has %d spare keys, %d characters need one" % (len(spare), len(missing)))
        self._tool("xmodmap", *[arg for code, char in zip(spare, missing)
                                for arg in ("-e", "keycode %d = U%04X" % (code, ord(char)))])
        self.bound_characters.update(missing)

    def _tool(self, *command):
        result = subprocess.run(command, env=self.environment(), capture_output=True, text=True, timeout=TOOL_SECONDS)
        if result.returncode != 0:
            raise TestFailure("%s failed: %s" % (" ".join(command[:2]), result.stderr.strip()))
        return result.stdout

    def xprop(self, *args):
        """xprop's output, or "" when it fails (a window gone)."""
        result = subprocess.run(["xprop", *args], env=self.environment(), capture_output=True, text=True,
                                timeout=TOOL_SECONDS)
        return result.stdout if result.returncode == 0 else ""


def wait_for_drag(xdotool, geometry, place, what):
    """Waits, the button still held, until a dragged window's geometry() puts its corner at place.
    The window manager moves a window on pointer motion once it has started the move, which the game asks for when
    it sees the press: a busy game may ask after the last motion, so each look nudges the pointer a pixel and back."""
    def arrived():
        reached = tuple(geometry()[:2])
        if reached == place:
            return True
        xdotool("mousemove_relative", "--", "1", "0")
        xdotool("mousemove_relative", "--", "-1", "0")
        return Unmet("the window is at %s" % (reached,))
    wait_until(arrived, DRAG_SECONDS, what)
