"""The real game on a Wayland compositor, natively or through its XWayland. On weston and sway the pointer and the keys
are given through their X11 back end's window and the game's picture is found in their output; on mutter headless
they are given through its remote desktop service, and only what XWayland tells of its windows is seen."""

import re
import subprocess

from compositors import BACKGROUND, OUTPUT_SIZE, NestedCompositor
from game_session import EMPTY_SPOT, WINDOW_SECONDS, GameSession, Picture
from waiting import TestFailure, Unmet, wait_until

# Pixels of windows other than the game's beyond this many: more than the pointer's picture covers.
FOREIGN_PIXELS = 2000
TOPLEVEL_CLOSED = re.compile(r"-> xdg_toplevel@(\d+)\.destroy\(\)")
WINDOW_MADE = re.compile(r"-> xdg_wm_base@\d+\.get_xdg_surface\(new id xdg_surface@\d+, wl_surface@(\d+)\)")
KEYBOARD_ENTERED = re.compile(r"wl_keyboard@\d+\.enter\(\d+, wl_surface@(\d+),")


class CompositorSession(GameSession):
    def __init__(self, game, compositor, native, background, store=None):
        self.compositor = compositor
        self.native = native
        self.picture = background  # by its top row the game's window is found in the output
        self.place = None          # the game's corner in the output
        self.closed_before_dialog = 0  # how many windows the game had closed when the settings dialog showed
        # Through XWayland the window is waited for here, after the X display is known.
        super().__init__(game, store, wait_for_window=False)
        if native and self.drives_output():
            # libwayland writes the game's requests and the events it gets to standard error: nothing of weston's
            # tells when the game has closed a window, which goes on showing while weston fades it out, and sway
            # shows a dialog over the game, where the output tells nothing of it.
            self.game_environment["WAYLAND_DEBUG"] = "client"

    def open_desktop(self):
        self.compositor.open()
        return self.compositor.socket if self.native else self.compositor.xwayland

    def close_desktop(self):
        self.compositor.close()

    def desktop_environment(self):
        return self.compositor.environment(self.native)

    def start_game(self):
        super().start_game()
        if not self.native:
            self.window = wait_until(self._main_window, WINDOW_SECONDS, "the game's window on XWayland")
            # Both compositors give a new window the focus; keys sent before it would be lost.
            self.wait_for_focus(self.window, "the focus on the game's window")
        self.wait_for_frames(2)
        if self.drives_output():
            self.find_window()
            # The pointer rests on the game, where its picture hides nothing of other windows.
            self.input("mousemove", "--sync", str(self.place[0] + EMPTY_SPOT[0]), str(self.place[1] + EMPTY_SPOT[1]))

    def start_other_window(self, command):
        """Another X toolkit program's window beside the game's, through XWayland, which the compositor gives the
        focus."""
        if not self.drives_output():
            return super().start_other_window(command, "^%s$" % command[0])
        # weston puts a window anywhere on its output, over the game's too, which would hide the picture looked at:
        # it is asked for the corner that has the most room beside the game (8 pixels in: it ignores a place of 0, 0).
        left, top = self.place
        width, height = self.picture.width, self.picture.height
        across = "+" if left >= OUTPUT_SIZE[0] - left - width else "-"
        down = "+" if top >= OUTPUT_SIZE[1] - top - height else "-"
        placed = [command[0], "-geometry", "%s8%s8" % (across, down), *command[1:]]
        self.other_processes.append(subprocess.Popen(placed, env=self.compositor.environment(False),
                                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        return self.wait_for_foreign_window(True, "the window of " + command[0])

    def end_other_windows(self):
        for process in self.other_processes:
            process.kill()
            process.wait()
        self.other_processes = []
        if self.drives_output():
            self.wait_for_foreign_window(False, "the other windows to close")

    def wait_for_settings_dialog(self, shown):
        """Natively by the keyboard given to the game's newest window and by what the output shows beside the game
        (sway shows the dialog over the game, weston anywhere), through XWayland by the game's X windows."""
        if self.drives_output() and self.native:
            if shown:
                wait_until(self._newest_window_has_keyboard, WINDOW_SECONDS, "the settings dialog's keyboard")
                self.closed_before_dialog = self.closed_toplevels()
            else:
                self.wait_for_foreign_window(False, "the settings dialog to close")
        elif shown:
            self.wait_for_focus(self.wait_for_dialog(), "the settings dialog's focus")
        else:
            self.wait_for_no_dialog()

    def wait_for_settings_dialog_closing(self):
        """Waits until the game has closed the settings dialog: natively on weston by the game's own requests (the
        window goes on showing while weston fades it out), through XWayland by its X window."""
        if not (self.drives_output() and self.native):
            return self.wait_for_no_dialog()
        wait_until(self._dialog_closed, WINDOW_SECONDS, "the game to close the settings dialog")

    def _dialog_closed(self):
        """True once weston has taken the game's closing of the dialog's window: it answers each destroyed object
        with the freeing of its number, after what came before it."""
        self._check_running()
        said = self.game_errors()
        closed = list(TOPLEVEL_CLOSED.finditer(said))
        if len(closed) <= self.closed_before_dialog:
            return Unmet("the game has closed no window yet")
        toplevel = closed[self.closed_before_dialog]
        freed = "wl_display@1.delete_id(%s)" % toplevel.group(1)
        return freed in said[toplevel.end():] or Unmet("weston has not yet freed the closed window's number")

    def _newest_window_has_keyboard(self):
        """True once the compositor has given the keyboard to the game's window made last, besides its first."""
        self._check_running()
        said = self.game_errors()
        made = list(WINDOW_MADE.finditer(said))
        if len(made) < 2:
            return Unmet("the game has made no window besides its first")
        newest = made[-1]
        entered = KEYBOARD_ENTERED.findall(said[newest.end():])
        return newest.group(1) in entered or Unmet("the keyboard is not on the game's newest window")

    def closed_toplevels(self):
        self._check_running()
        return len(TOPLEVEL_CLOSED.findall(self.game_errors()))

    def drives_output(self):
        """True on weston and sway, whose output is a window on the Xvfb that the tests look at and drive."""
        return isinstance(self.compositor, NestedCompositor)

    def input(self, *args):
        return self.compositor.input(*args)

    def find_window(self):
        """Finds the game in the output by the top row of its background, which nothing is drawn over."""
        row = self.picture.region(0, 0, self.picture.width, 1)

        def found():
            self._check_running()
            data = self.compositor.screenshot()
            offset = data.find(row)
            if offset < 0 or offset % 3:
                return Unmet("no row of the background in the output")
            pixel = offset // 3
            return pixel % OUTPUT_SIZE[0], pixel // OUTPUT_SIZE[0]
        self.place = wait_until(found, WINDOW_SECONDS, "the game's window in the output")
        return self.place

    def input_origin(self):
        if not self.drives_output():
            return self.geometry()[:2]
        if self.place is None:
            raise TestFailure("the game's window was not looked for in the output")
        return self.place

    def screenshot(self, window=None):
        if window is not None or self.place is None:
            return super().screenshot(window)
        output = Picture(OUTPUT_SIZE[0], OUTPUT_SIZE[1], self.compositor.screenshot())
        width, height = self.picture.width, self.picture.height
        return Picture(width, height, output.region(self.place[0], self.place[1], width, height))

    def foreign_box(self):
        """The box around what weston shows beside the game's window and its desktop, or None when that is no
        more than the pointer."""
        output = Picture(OUTPUT_SIZE[0], OUTPUT_SIZE[1], self.compositor.screenshot())
        margin = self.compositor.frame_margin
        left, top = self.place[0] - margin, self.place[1] - margin
        right, bottom = self.place[0] + self.picture.width + margin, self.place[1] + self.picture.height + margin
        xs, ys = [], []
        for y in range(0, OUTPUT_SIZE[1], 2):
            row = output.region(0, y, OUTPUT_SIZE[0], 1)
            for x in range(0, OUTPUT_SIZE[0], 2):
                if tuple(row[3 * x:3 * x + 3]) != BACKGROUND and not (left <= x < right and top <= y < bottom):
                    xs.append(x)
                    ys.append(y)
        if 4 * len(xs) <= FOREIGN_PIXELS:
            return None
        return min(xs), min(ys), max(xs), max(ys)

    def wait_for_foreign_window(self, shown, what):
        """Waits until another window shows (and returns its box) or until none does."""
        def state():
            self._check_running()
            box = self.foreign_box()
            if (box is not None) != shown:
                return Unmet("another window shows at %s" % (box,) if box else "no other window shows")
            return box or True
        return wait_until(state, WINDOW_SECONDS, what)
