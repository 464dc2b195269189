"""Wayland compositors for the end-to-end tests, each started in a runtime folder of its own and waited for by its
socket: weston and sway with their X11 back ends, each a window on a bare Xvfb through which xdotool's input reaches
the compositor and its clients, and mutter headless, whose input is given through its remote desktop D-Bus service.
Each runs an XWayland beside its Wayland socket."""
import glob
import os
import pwd
import re
import shutil
import signal
import subprocess
import tempfile

from waiting import CannotStart, TestFailure, Unmet, wait_until
from x_display import TOOL_SECONDS, XDisplay

COMPOSITOR_SECONDS = 30
OUTPUT_SIZE = (1024, 768)
OUTSIDE_OUTPUT = (OUTPUT_SIZE[0] + 4, 4)  # a spot on weston's Xvfb beside its output window
BACKGROUND = (0x20, 0x40, 0x60)  # weston's desktop, so that any window on it stands out


def require(*tools_and_packages):
    for tool, package in tools_and_packages:
        if shutil.which(tool) is None:
            raise CannotStart("%s is not installed (Debian package %s)" % (tool, package))


class Compositor:
    """What both compositors share: the runtime folder, the process, its log, the waits."""

    name = None

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="tavrik-%s-" % self.name)
        self.process = None
        self.log = None
        self.socket = "tavrik-%d" % os.getpid()
        self.xwayland = None

    def runtime_dir(self):
        return os.path.join(self.folder, "runtime")

    def _start(self, command, env, user=None):
        """Starts the compositor, as `user` (an entry of pwd) when given."""
        # Wayland's rule: the runtime folder is the user's alone.
        os.mkdir(self.runtime_dir(), 0o700)
        as_user = {}
        if user is not None:
            os.chmod(self.folder, 0o755)
            os.chown(self.runtime_dir(), user.pw_uid, user.pw_gid)
            as_user = {"user": user.pw_uid, "group": user.pw_gid, "extra_groups": []}
        self.log = os.path.join(self.folder, "compositor.log")
        with open(self.log, "wb") as log:
            # In a process group of its own, which close() ends whole: what the compositor starts (its XWayland, and
            # mutter itself under dbus-run-session) can outlive the process started here.
            self.process = subprocess.Popen(command, env=dict(env, XDG_RUNTIME_DIR=self.runtime_dir()),
                                            stdout=log, stderr=subprocess.STDOUT, start_new_session=True, **as_user)
        wait_until(self._listening, COMPOSITOR_SECONDS, "%s's socket and its XWayland display" % self.name)

    def _signal_group(self, number):
        """Sends the signal to the compositor's process group; false once none of it is left."""
        self.process.poll()  # reaps the leader, which would otherwise count as left
        try:
            os.killpg(self.process.pid, number)
            return True
        except ProcessLookupError:
            return False

    def _said(self):
        with open(self.log, encoding="utf-8", errors="replace") as log:
            return log.read()

    def _check_alive(self):
        if self.process.poll() is not None:
            said = self._said().strip().splitlines()
            raise TestFailure("%s ended with code %d while starting: %s" %
                              (self.name, self.process.returncode, said[-1] if said else "no message"))

    def _listening(self):
        self._check_alive()
        if not os.path.exists(os.path.join(self.runtime_dir(), self.socket)):
            return Unmet("no socket %s yet" % self.socket)
        found = re.search(self.xwayland_line, self._said())
        if found is None:
            return Unmet("no XWayland display named in its log yet")
        self.xwayland = found.group(1)
        return True

    def close(self):
        if self.process is not None:
            self._signal_group(signal.SIGTERM)
            try:
                wait_until(lambda: not self._signal_group(0) or Unmet("some still run"), COMPOSITOR_SECONDS,
                           "the processes of %s to end" % self.name)
            except TestFailure:
                self._signal_group(signal.SIGKILL)
            self.process.wait()
        self.process = None
        shutil.rmtree(self.folder, ignore_errors=True)

    def environment(self, native):
        """The game's environment: natively on Wayland, or through XWayland as a desktop runs X11 programs."""
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime_dir(), WAYLAND_DISPLAY=self.socket)
        env.pop("DISPLAY", None)
        if native:
            env["GDK_BACKEND"] = "wayland"
        else:
            env["DISPLAY"] = self.xwayland
            env.pop("GDK_BACKEND", None)
            env.update(self.x_authority())
        return env

    def x_authority(self):
        """What a client needs besides DISPLAY to be let in to the XWayland server."""
        return {}


class NestedCompositor(Compositor):
    """A compositor's X11 back end: its output is a window on a bare Xvfb, whose input the compositor forwards to its
    clients; what it shows is read from that window. Sub-classes start it and say where its output window is."""

    # How far beyond the game's window the compositor draws for it (a shadow, a title bar): not another window.
    frame_margin = None

    def __init__(self):
        super().__init__()
        # Wider than the output, so that the pointer can leave the output's window (open()).
        self.x_display = XDisplay("%dx%dx24" % (OUTPUT_SIZE[0] + 8, OUTPUT_SIZE[1]), window_manager=None)
        self.output = None

    def open(self):
        try:
            self.x_display.open()
            self._start_nested()
            self.output = wait_until(self._output_window, COMPOSITOR_SECONDS, "%s's output window" % self.name)
            # Pointer motion given before weston's desktop shell has drawn the desktop can leave weston's pointer
            # stuck at the output's edge for good (2 of 10 starts under load), and every click then missed the
            # game: the pointer is moved only once the desktop shows.
            wait_until(self._shows_desktop, COMPOSITOR_SECONDS, "%s's desktop in its output" % self.name)
            # weston moves its own pointer by how far the X pointer moved since the last X event it read, and takes
            # the X pointer's place as its own only when the pointer enters its window: the pointer goes out of the
            # window and back in, so that weston's pointer is exactly where xdotool puts the X pointer (else it was
            # a pixel off). The keys follow the pointer on the bare Xvfb: it then rests on the output.
            self.input("mousemove", "--sync", *map(str, OUTSIDE_OUTPUT))
            self.input("mousemove", "--sync", "1", "1")
        except BaseException:
            self.close()
            raise
        return self

    def _shows_desktop(self):
        corner = self.screenshot()[-3:]  # the output's last pixel, where no window opens
        return corner == bytes(BACKGROUND) or Unmet("the output's corner is %s" % corner.hex())

    def close(self):
        super().close()
        self.x_display.close()

    def input(self, *args, check=True):
        """xdotool on the Xvfb, whose pointer and keys the compositor takes for its own."""
        result = subprocess.run(["xdotool", *args], env=self.x_display.environment(), capture_output=True,
                                text=True, timeout=TOOL_SECONDS)
        if check and result.returncode != 0:
            raise TestFailure("xdotool %s failed: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout.strip()

    def screenshot(self):
        """The compositor's whole output as raw RGB rows."""
        return subprocess.run(["import", "-window", self.output, "-depth", "8", "rgb:-"],
                              env=self.x_display.environment(), capture_output=True, timeout=TOOL_SECONDS,
                              check=True).stdout


class Weston(NestedCompositor):
    name = "weston"
    xwayland_line = r"xserver listening on display (:\d+)"
    frame_margin = 24  # its shadow

    def open(self):
        require(("weston", "weston"), ("Xwayland", "xwayland"))
        return super().open()

    def _start_nested(self):
        self._start(["weston", "--backend=x11-backend.so", "--socket=" + self.socket, "--xwayland",
                     "--width=%d" % OUTPUT_SIZE[0], "--height=%d" % OUTPUT_SIZE[1], "--config=" + self._config()],
                    self.x_display.environment())

    def _config(self):
        path = os.path.join(self.folder, "weston.ini")
        with open(path, "w") as config:
            config.write("[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff%02x%02x%02x\n" %
                         BACKGROUND)
        return path

    def _output_window(self):
        found = re.search(r"x11 output \d+x\d+, window id (\d+)", self._said())
        return found.group(1) if found else Unmet("weston has not named its output window")


SWAY_USER = "nobody"  # who runs sway when the tests run as root, which sway refuses
XWAYLAND_OPEN = "tavrik: the user of the tests is let in to XWayland on"


class Sway(NestedCompositor):
    """sway with wlroots' X11 back end and its software renderer, as a new user has it but for its wallpaper and
    its bar; it picks its Wayland socket's name itself and says it in its log."""

    name = "sway"
    xwayland_line = XWAYLAND_OPEN + r" (:\d+)"
    frame_margin = 32  # the title bar it draws over every floating window, and its border

    def __init__(self):
        super().__init__()
        self.user = None  # an entry of pwd, when sway runs as another user

    def open(self):
        require(("sway", "sway"), ("Xwayland", "xwayland"), ("xhost", "x11-xserver-utils"))
        self.user = self._unprivileged_user()
        return super().open()

    def _unprivileged_user(self):
        if os.geteuid() != 0:
            return None
        try:
            return pwd.getpwnam(SWAY_USER)
        except KeyError:
            raise CannotStart("sway refuses to run as root, and there is no user %s to run it as" % SWAY_USER) \
                from None

    def _start_nested(self):
        config = os.path.join(self.folder, "sway.config")
        with open(config, "w") as out:
            # Xwayland at once, not at its first client, so that its display is known before the game starts. It
            # lets in only clients of the user who runs it: the tests' user is let in, and then it is named.
            out.write("xwayland force\noutput * bg #%02x%02x%02x solid_color\n" % BACKGROUND)
            out.write("exec sh -c 'xhost +si:localuser:%s >/dev/null && echo \"%s $DISPLAY\"'\n" %
                      (pwd.getpwuid(os.getuid()).pw_name, XWAYLAND_OPEN))
        env = dict(self.x_display.environment(), WLR_BACKENDS="x11", WLR_RENDERER="pixman", HOME=self.folder)
        for inherited in ("XDG_CONFIG_HOME", "SWAYSOCK", "I3SOCK"):
            env.pop(inherited, None)
        self._start(["sway", "--verbose", "--config", config], env, self.user)

    def _listening(self):
        found = re.search(r"Running compositor on wayland display '([^']+)'", self._said())
        if found is None:
            self._check_alive()
            return Unmet("sway has not named its Wayland socket yet")
        self.socket = found.group(1)
        return super()._listening()

    def _output_window(self):
        """The one window of the bare Xvfb, which sway names nothing."""
        tree = subprocess.run(["xwininfo", "-root", "-children"], env=self.x_display.environment(),
                              capture_output=True, text=True, timeout=TOOL_SECONDS).stdout
        found = re.search(r"^ +(0x[0-9a-f]+) .*\b%dx%d\+0\+0" % OUTPUT_SIZE, tree, re.MULTILINE)
        return found.group(1) if found else Unmet("no output window of %dx%d on the Xvfb" % OUTPUT_SIZE)


# The keys the tests press, as X keysyms, and the left button as Linux's input code.
KEYSYMS = {"Return": 0xff0d, "Escape": 0xff1b, "Left": 0xff51, "Shift_L": 0xffe1}
LEFT_BUTTON = 0x110
FAR = 100000.0  # a pointer motion that ends in the output's corner whatever its start


class MutterHeadless(Compositor):
    """mutter as a headless Wayland display server on a virtual monitor, in a D-Bus session of its own, through
    which a remote desktop session gives it keys and pointer motion as a seat's own."""

    name = "mutter"
    xwayland_line = r"Using public X11 display (:\d+)"

    def __init__(self):
        super().__init__()
        self.bus = None
        self.remote = None  # the remote desktop session's object path

    def x_authority(self):
        # mutter lets in only the holders of the cookie it writes into the runtime folder.
        cookies = glob.glob(os.path.join(self.runtime_dir(), ".mutter-Xwaylandauth.*"))
        return {"XAUTHORITY": cookies[0]} if cookies else {}

    def open(self):
        require(("mutter", "mutter"), ("Xwayland", "xwayland"), ("dbus-run-session", "dbus-daemon"),
                ("weston-info", "weston"))
        try:
            env = dict(os.environ)
            for outer in ("DISPLAY", "WAYLAND_DISPLAY"):
                env.pop(outer, None)
            bus_file = os.path.join(self.folder, "bus")
            # The session bus's address is known only inside dbus-run-session.
            self._start(["dbus-run-session", "--", "sh", "-c",
                         'printf %s "$DBUS_SESSION_BUS_ADDRESS" > "$0" && exec "$@"', bus_file, "mutter", "--wayland",
                         "--headless", "--virtual-monitor", "%dx%d" % OUTPUT_SIZE, "--wayland-display", self.socket],
                        env)
            self._start_remote_desktop(bus_file)
        except BaseException:
            self.close()
            raise
        return self

    def _start_remote_desktop(self, bus_file):
        try:
            import gi
            gi.require_version("Gio", "2.0")
            from gi.repository import Gio
        except (ImportError, ValueError):
            raise CannotStart("python3 has no GObject bindings (Debian package python3-gi)") from None
        with open(bus_file) as address:
            # mutter ends a remote desktop session when the connection that made it closes: one connection serves
            # the whole test.
            self.bus = Gio.DBusConnection.new_for_address_sync(
                address.read(), Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
                Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        self.remote = self._call("/org/gnome/Mutter/RemoteDesktop", "", "CreateSession")[0]
        self._call(self.remote, ".Session", "Start")
        # The seat gains its keyboard and pointer only with their first events, which reach no client: those are
        # given first, and the clients' input waits until the seat offers both.
        self.input("key", "Shift_L")
        self.input("mousemove", "0", "0")
        wait_until(self._seat_ready, COMPOSITOR_SECONDS, "mutter's seat to offer a keyboard and a pointer")

    def _seat_ready(self):
        info = subprocess.run(["weston-info"], env=self.environment(True), capture_output=True, text=True,
                              timeout=TOOL_SECONDS).stdout
        found = re.search(r"capabilities:(.*)", info)
        seen = found.group(1).split() if found else []
        return {"pointer", "keyboard"} <= set(seen) or Unmet("the seat's capabilities: %s" % (seen or "none"))

    def _call(self, path, interface, method, signature=None, *args):
        from gi.repository import Gio, GLib
        try:
            reply = self.bus.call_sync("org.gnome.Mutter.RemoteDesktop", path,
                                       "org.gnome.Mutter.RemoteDesktop" + interface, method,
                                       GLib.Variant(signature, args) if signature else None, None,
                                       Gio.DBusCallFlags.NONE, TOOL_SECONDS * 1000, None)
        except GLib.Error as error:
            raise TestFailure("mutter's remote desktop refused %s: %s" % (method, error.message)) from None
        return reply.unpack() if reply is not None else ()

    def input(self, command, *args):
        """The xdotool commands the tests give, as the remote desktop's input: key, keydown, keyup, mousemove
        (to a point of the output) and click of the left button."""
        options = [arg for arg in args if arg.startswith("--")]
        values = [arg for arg in args if not arg.startswith("--")]
        if command == "key":
            values = values[1:] if "--delay" in options else values
            for name in values:
                self._key(name, True)
                self._key(name, False)
        elif command in ("keydown", "keyup"):
            self._key(values[0], command == "keydown")
        elif command == "mousemove":
            # Motion is relative and unaccelerated, and stops at the output's edges: from the corner it lands exactly.
            self._call(self.remote, ".Session", "NotifyPointerMotionRelative", "(dd)", -FAR, -FAR)
            self._call(self.remote, ".Session", "NotifyPointerMotionRelative", "(dd)", float(values[0]),
                       float(values[1]))
        elif command == "click" and values == ["1"]:
            for pressed in (True, False):
                self._call(self.remote, ".Session", "NotifyPointerButton", "(ib)", LEFT_BUTTON, pressed)
        else:
            raise TestFailure("no remote desktop input for xdotool %s %s" % (command, " ".join(args)))
        return ""

    def _key(self, name, pressed):
        if name not in KEYSYMS:
            raise TestFailure("no keysym known for the key %s" % name)
        self._call(self.remote, ".Session", "NotifyKeyboardKeysym", "(ub)", KEYSYMS[name], pressed)

    def close(self):
        if self.bus is not None:
            self.bus.close_sync(None)
            self.bus = None
        super().close()
