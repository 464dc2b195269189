"""A private X display for the end-to-end tests: Xvfb on a display number it picks itself, and openbox on it, ready
to manage windows. Shared by the GTK and the Wine tests."""
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile

from waiting import TestFailure, Unmet, wait_until

SERVER_SECONDS = 30
WINDOW_MANAGER_SECONDS = 30
DRAG_SECONDS = 20
TOOL_SECONDS = 30  # one call of xprop or xdotool; they answer at once unless the server hangs
STARTS = 2  # of a display whose server or window manager ends while starting


class EndedEarly(TestFailure):
    pass


class XDisplay:
    """Xvfb and openbox; open() starts both and returns the display's name, close() ends both. Without a window
    manager it is a bare X server, where the keyboard follows the pointer."""

    def __init__(self, screen, window_manager=True):
        self.screen = screen
        self.with_window_manager = window_manager
        self.name = None
        self.server = None
        self.window_manager = None
        self.window_manager_messages = None
        self.bound_characters = set()

    def open(self):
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
        self.window_manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.environment(),
                                               stdout=subprocess.DEVNULL, stderr=self.window_manager_messages)
        # A window mapped while the window manager is still starting may never be managed.
        wait_until(self._window_manager_state, WINDOW_MANAGER_SECONDS, "openbox")

    def _window_manager_state(self):
        """True once the root window names a live check window that names itself, as a window manager leaves them
        when it has taken the screen, and the manager's supported hints are set; else what is missing."""
        if self.server.poll() is not None:
            raise EndedEarly("Xvfb on %s ended with code %d while openbox was starting" %
                              (self.name, self.server.returncode))
        if self.window_manager.poll() is not None:
            self.window_manager_messages.seek(0)
            said = self.window_manager_messages.read().decode("utf-8", "replace").strip().splitlines()
            raise EndedEarly("openbox ended with code %d before it managed the display %s: %s" %
                              (self.window_manager.returncode, self.name, said[-1] if said else "no message"))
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
