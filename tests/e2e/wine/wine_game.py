"""The Windows game in a Wine session as the Wine tests drive it: one run, its frames, its open dialog and its
store."""
from pathlib import Path

from wine_session import OLD_MACHINE_KEY, Unmet, wait_for_exit, wait_until, windows_path

DIALOG_SECONDS = 60  # for a dialog to open or close; each look runs a program under Wine
EXIT_SECONDS = 30  # from Esc to the end of the process, the save included
FRAME_SECONDS = 30  # for a few frames, which a running game presents every few milliseconds
STILL_FRAMES = 15  # watched for a picture or a window that must stay as it is: a run moves the snake in each
GAME_VENDOR_KEY = r"HKEY_CURRENT_USER\Software\Kestrova"
INITIAL_SCORES = (260, 240, 220, 200, 190, 170, 150, 140, 120, 100)
# The 26 values a save writes, in its order, as export_registry reads them back after a first run.
INITIAL_STORE = {
    "Top": ("dword", 0), "Left": ("dword", 0),
    **{name: value for i, score in enumerate(INITIAL_SCORES)
       for name, value in ((f"Name{i}", ("sz", "Kestrova")), (f"Score{i}", ("dword", score)))},
    "Skin": ("sz", "skin.dll"), "Style": ("dword", 12), "Speed": ("dword", 30), "LastName": ("sz", ""),
}
STORED_VALUES = list(INITIAL_STORE)
OLD_KEY_LOCATIONS = {
    "64-bit machine view": OLD_MACHINE_KEY,
    "32-bit machine view": r"HKEY_LOCAL_MACHINE\Software\Wow6432Node\Kestrova\Tavrik",
    "virtual store": r"HKEY_CURRENT_USER\Software\Classes\VirtualStore\MACHINE\SOFTWARE\WOW6432Node\Kestrova\Tavrik",
}


def frame_log(session):
    """The session's frame log (TAVRIK_FRAME_LOG), to which each game started with start_game appends its frames."""
    return session.folder / "frames.log"


def start_game(session, bin_folder):
    return session.start(Path(bin_folder) / "tavrik.exe",
                         environment={"TAVRIK_FRAME_LOG": windows_path(frame_log(session))})


class Game:
    """One run of tavrik.exe in a session, from its window on; started here unless already started with
    start_game."""

    def __init__(self, session, bin_folder, process=None):
        self.session, self.bin = session, Path(bin_folder)
        self.process = process or start_game(session, bin_folder)
        self.window = session.game_window(self.process)
        self.left, self.top, self.width, self.height = session.geometry(self.window)
        self.first_picture = wait_until(self._drawn_picture, 20, "the game's first picture")

    def picture(self, area):
        x, y, width, height = area
        return self.session.screenshot(self.left + x, self.top + y, width, height)

    def _drawn_picture(self):
        """The whole window once the game has drawn in it: an empty or a cleared window has few colours."""
        shown = self.picture((0, 0, self.width, self.height))
        return shown if shown.distinct_colours() > 16 else Unmet(f"{shown.distinct_colours()} colours")

    def frames_presented(self):
        """The frames in the session's log so far; a line still being written has no line end yet."""
        try:
            with open(frame_log(self.session)) as log:
                return sum(1 for line in log if line.startswith("frame ") and line.endswith("\n"))
        except FileNotFoundError:
            return 0

    def wait_for_frames(self, count):
        """Waits until the game has presented count more frames than now."""
        before = self.frames_presented()

        def presented():
            if self.process.poll() is not None:
                raise AssertionError(f"the game ended with code {self.process.returncode} while frames were awaited")
            new = self.frames_presented() - before
            return new >= count or Unmet(f"{new} of them so far")
        wait_until(presented, FRAME_SECONDS, f"{count} more frames")

    def check_opens_on_table(self):
        # Nothing can show that a run has not started but the picture staying the same for a while: frames rather
        # than time, so that a busy machine's slower game is watched as long.
        self.wait_for_frames(STILL_FRAMES)
        later = self.picture((0, 0, self.width, self.height))
        check(self.first_picture.raw == later.raw, "the opening picture moves: the game did not open on the table")

    def exit_with_escape(self):
        self.session.xdotool("key", "Escape")
        return wait_for_exit(self.process, EXIT_SECONDS, "Esc to end the game")


def clean_store(session):
    for key in [GAME_VENDOR_KEY, *OLD_KEY_LOCATIONS.values()]:
        session.delete_key(key)


def store_keys(session):
    """The user's key and the keys a save makes beside it, as {name: values}: after a whole save, the user's key
    alone."""
    keys = session.export_registry_tree(GAME_VENDOR_KEY) or {}
    parent = GAME_VENDOR_KEY.lower() + "\\"
    names = {name.lower(): name for name in ("Tavrik", "Tavrik.new")}
    return {names.get(key[len(parent):], key): values for key, values in keys.items() if key.startswith(parent)}


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def dialog_state(session, bin_folder):
    """The game's open dialog as {control id: state, "title": ..., "owner": "none" or "window", "focus": id}, or
    None when none is open. Texts keep their line breaks as a backslash and n."""
    result = session.wine(Path(bin_folder) / "dialog_probe.exe", check=False)
    if result.returncode != 0:
        return None
    state = {}
    for line in result.stdout.decode("utf-8").splitlines():
        fields = line.split(" ", 2)
        if fields[0] in ("title", "owner"):
            state[fields[0]] = line.split(" ", 1)[1]
        elif fields[0] == "focus":
            state["focus"] = int(fields[1])
        elif fields[1] in ("slider", "button"):
            state[int(fields[0])] = int(fields[2].split(" ")[0])
        else:
            state[int(fields[0])] = fields[2] if len(fields) > 2 else ""
    return state


def wait_for_dialog(session, bin_folder, what, shows=lambda state: True):
    """The state of the game's open dialog, once one is open for which `shows` holds."""
    def matching():
        state = dialog_state(session, bin_folder)
        return state if state is not None and shows(state) else Unmet(f"the open dialog: {state}")
    return wait_until(matching, DIALOG_SECONDS, what)


def wait_until_closed(session, bin_folder, what, which=lambda state: True):
    """Waits until no dialog of the game for which `which` holds is open."""
    def closed():
        state = dialog_state(session, bin_folder)
        return state is None or not which(state) or Unmet(f"the open dialog: {state}")
    wait_until(closed, DIALOG_SECONDS, what)
