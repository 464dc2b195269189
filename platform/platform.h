// The platform interface: the only way the portable game reaches the operating system, and the only calls a
// backend makes back into the game.
//
// Each backend (gtk/, win32/, web/, headless/) implements every Platform function here; CMake picks one backend per
// program. The upcalls at the end are the shell's. Texts cross this interface as NUL-terminated Windows-1251 bytes,
// the game's own encoding; a backend converts them to what its toolkit speaks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/resource_ids.h"
#include "render/frame_diff.h"
#include "render/raster.h"

// ---- Clock ---------------------------------------------------------------------------------------------------

// Milliseconds from a monotonic source with millisecond steps, wrapping at 32 bits. Frame loop, FPS counter.
uint32_t PlatformTickCount();

// Start-up, once: the system's own tick count in milliseconds, which seeds the random generator. On Windows this
// is GetTickCount, whose steps are coarser than the frame clock's.
uint32_t PlatformSeedTickCount();

// The frame log's time stamps (platform/frame_log.h), written only when it is asked for: microseconds of a monotonic
// clock at each presented frame, and of the wall clock since 1970 when the window first shows.
int64_t PlatformMonotonicMicroseconds();
int64_t PlatformWallClockMicroseconds();

// ---- Main window ---------------------------------------------------------------------------------------------

// Start-up, once: creates the hidden main window "The Tavrik!" of the given client size at (0, 0). False when the
// window (or, on Windows, its class) cannot be created.
bool PlatformCreateMainWindow(int32_t width, int32_t height);

// Start-up, once: shows the window at the given position and asks for the focus; HandleWindowEvent receives
// FocusGained when the system hands it over (at once on Windows), and WindowShown when the window is on the screen. The
// shell has already moved a saved position that no monitor would show (shell/window_place.h).
void PlatformShowMainWindow(int32_t left, int32_t top);

// A rectangle of the desktop, in screen pixels.
struct ScreenRect {
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
};

// Start-up, before showing the window (shell/window_place.cpp): the monitors' work areas, each monitor less its
// panels and task bars, the primary monitor's first. Writes at most `capacity` of them and returns how many it
// wrote; 0 when it knows none.
int32_t PlatformGetWorkAreas(ScreenRect areas[], int32_t capacity);

// Settings store, at save: the window's current top-left corner in screen pixels. False when there is no window.
bool PlatformGetWindowPosition(int32_t* left, int32_t* top);

// Window procedure, on a click outside every menu area: the user drags the window until the button is released.
void PlatformBeginWindowDrag();

// Skin loader, after a skin whose background has another size replaced the one in use: asks the window to take that
// client size. True when it did (a page's canvas, which has no place on a desktop to keep visible); the shell then
// composes and presents whole frames of the new size. False when the window keeps the size it was created with for
// the whole run, as a desktop window does.
bool PlatformResizeMainWindow(int32_t width, int32_t height);

// Frame loop, every frame: shows the finished frame at (0, 0) of the window. `changed` lists the rectangles in
// which it differs from the frame presented before; with none, nothing is drawn. `frame` is the shell's one kept
// copy of what the window shows and stays as it is until the next call: the backend draws those rectangles again
// and repaints the window from it whenever the system asks, keeping no copy of its own.
void PlatformPresent(const Bitmap& frame, const PixelRect changed[], int32_t count);

// ---- Events --------------------------------------------------------------------------------------------------

// What the player or the system did, as HandleWindowEvent receives it; native events are translated once, at the
// edge. A backend reports what its system said: the rules that hold on every system (a repeated focus change, a
// dialog's focus) are the shell's.
enum class WindowEventKind {
    CloseRequested,  // the player asks to close the window
    FocusGained,
    FocusLost,
    KeyPressed,      // key holds the key
    PointerMoved,    // x, y: where the pointer is, in whole skin pixels of the client area, outside it too
    PointerPressed,  // the left button went down
    SessionEnding,   // the desktop session ends (logout, shut-down), also while a modal dialog is open
    WindowShown,     // the main window has first appeared on the screen (the frame log's "mapped" line)
    // The player asks for the settings dialog without its button: a skin file dropped on the page (the web
    // backend's only), which the dialog then shows in its skin field.
    SettingsRequested,
    // A finger or a pen touched the window at x, y (whole skin pixels of the client area), and later left the screen
    // (or the system took the touch away): TouchLifted carries the x, y where that touch began.
    TouchPressed,
    TouchLifted,
};

enum class Key { Enter, F2, Escape, Other };

struct WindowEvent {
    WindowEventKind kind;
    Key key;
    int32_t x;
    int32_t y;
};

// Frame loop: takes at most one pending event and hands it to HandleWindowEvent; false when none was waiting.
bool PlatformDispatchEvent();

// The one way the system asks the game to end (a signal, the page left, the session's end): read by the frame loop
// after each event, by the name dialog's Cancel and by the shell after each modal call outside the frame loop (the
// skin loader's). A backend that is asked while a modal window is open closes that window as if cancelled, so that
// the shell can reach its exit path.
bool PlatformQuitRequested();

// Frame loop: sleeps until an event is pending or the tick count reaches deadline, whichever comes first. While an
// arrow is held, a backend may sleep through input until the deadline, which the held key's repeats would otherwise
// end many times a second (GTK on X11; Windows, for key input): what came is then taken before the next frame, the
// first that could show it.
void PlatformWaitForEvent(uint32_t deadline);

// ---- Keyboard ------------------------------------------------------------------------------------------------

// The two steering keys as one poll finds them.
struct ArrowKeys {
    bool left = false;
    bool right = false;
};

// Start-up, once the main window exists. False when the keyboard cannot be used at all.
bool PlatformOpenKeyboard();
// Keyboard poll, once per frame: which arrow keys are held now. False when they cannot be read this frame (the
// keyboard is not available for a moment, for one); that frame does not steer. Keeping the keys readable across
// focus changes is the backend's own business; the shell does not steer while the window lacks the focus.
bool PlatformReadArrowKeys(ArrowKeys* held);
// The shell's focus rule, when the main window loses the focus: the arrows count as released, since their release
// may reach another window. A backend that keeps the keys from their presses forgets them; one that reads the
// device's state has nothing to forget. The touches on the screen count as lifted too: a backend reports no lift of
// a touch that began before.
void PlatformReleaseArrowKeys();
// Start-up, when PlatformOpenKeyboard failed: the error box's text in the game's code page, naming what failed on
// this system.
const char* PlatformKeyboardErrorText();
// Shutdown: releases whatever PlatformOpenKeyboard made, also when it failed half way.
void PlatformCloseKeyboard();

// ---- Modal dialogs -------------------------------------------------------------------------------------------

enum DialogId : int32_t {
    kNameDialog = TAVRIK_NAME_DIALOG,
    kSettingsDialog = TAVRIK_SETTINGS_DIALOG,
    kAboutDialog = TAVRIK_ABOUT_DIALOG,
};

// Control ids shared by every dialog.
constexpr int32_t kIdOk = TAVRIK_ID_OK;
constexpr int32_t kIdCancel = TAVRIK_ID_CANCEL;

// The controls the shell fills and reads, and the links it follows.
constexpr int32_t kNameEdit = TAVRIK_NAME_EDIT;        // name dialog
constexpr int32_t kNormalRadio = TAVRIK_NORMAL_RADIO;  // settings dialog
constexpr int32_t kDrunkRadio = TAVRIK_DRUNK_RADIO;
constexpr int32_t kVeryDrunkRadio = TAVRIK_VERY_DRUNK_RADIO;
constexpr int32_t kSpeedSlider = TAVRIK_SPEED_SLIDER;
constexpr int32_t kShowInfoCheckBox = TAVRIK_SHOW_INFO_CHECK_BOX;
constexpr int32_t kSpeedLabel = TAVRIK_SPEED_LABEL;
constexpr int32_t kSkinEdit = TAVRIK_SKIN_EDIT;
constexpr int32_t kEmailLink = TAVRIK_EMAIL_LINK;  // About dialog
constexpr int32_t kWebPageLink = TAVRIK_WEB_PAGE_LINK;

// The game's icon: the main window's and the About dialog's.
constexpr int32_t kIconResource = TAVRIK_ICON;

class DialogValues;  // platform/dialog_values.h
using DialogLinkHandler = void (*)(int32_t link);

// The shell's dialogs (shell/dialogs): shows dialog `values->Dialog()` from the dialog table, its controls holding
// `values`, modally with the main window as owner (or none), until the player presses one of its buttons; returns
// that button (kIdOk, kIdCancel), and leaves in `values` what the controls held then, written there as the
// dialog closes: the session's end may come between the closing and the return (Windows). Enter presses the focused
// button or link, and OK from anywhere else; Esc presses Cancel where there is one. A link's click goes to
// `onLink` (which may be null) and leaves the dialog open. The owner loses the focus meanwhile. A quit request
// closes the dialog as its Cancel, and one opened during a quit closes so at once.
int32_t PlatformRunDialog(DialogValues* values, bool ownedByMainWindow, DialogLinkHandler onLink);

// An error box with the caption "Error", owned by the main window or by none; returns when the user closes it.
void PlatformShowError(bool ownedByMainWindow, const char* text);

// About dialog: hands a link (mailto: or a web address) to the desktop's default handler.
void PlatformOpenLink(const char* target);

// ---- Settings store ------------------------------------------------------------------------------------------

// Loading, once at start-up, and at each save, which reads the table another copy of the game may have saved since.
// False when there is no store yet (first run): nothing is read.
bool PlatformOpenStoreForReading();
// Loading, once per value. A value that is missing or not readable as asked returns false and leaves the field as
// it was. `number` comes in holding the field's value, since a store whose numbers can be shorter than 4 bytes (the
// registry) replaces only its low bytes. A text comes back as the bytes the store holds, in the game's code page: a
// store that keeps texts whole hands back what the game wrote, the text and its NUL; the registry hands back its
// data as it lies, which a value written by another program may leave without the NUL or with more after it. The
// shell decides what of it fits its field.
bool PlatformReadStoreNumber(const char* name, int32_t* number);
bool PlatformReadStoreText(const char* name, std::string* stored);
void PlatformCloseStore();

// Saving: every value is written between Begin and Commit. Commit makes the new store whole at once and returns
// false when it could not be written; the old store then stays as it was. A process killed at any moment of a save
// leaves the old store or the new one, whole: the next Open reads one of them, never a mix of the two nor none, and
// the next save clears whatever the cut one left beside it.
bool PlatformBeginStoreWrite();
void PlatformWriteStoreNumber(const char* name, int32_t number);
void PlatformWriteStoreText(const char* name, const char* text);
bool PlatformCommitStoreWrite();
// Saving, after a commit that failed: why, and what the player can do, in the game's code page, for the error box;
// null where the system does not tell (the desktops).
const char* PlatformStoreFailureReason();

// ---- Files and process ---------------------------------------------------------------------------------------

// Skin loader: the folders searched for a skin named without a folder, after the current one, best first,
// each ending in a separator: the executable's folder, then (on Linux) the installed data folder. A folder joined
// with a file name opens in PlatformReadWholeFile, on Windows also one whose name the game's code page cannot spell.
int32_t PlatformSkinFolders(const char* folders[], int32_t capacity);

enum class FileRead {
    Ok,
    Missing,     // no file of that name
    Unreadable,  // a folder, or a file that cannot be opened or read
    TooLarge,    // larger than asked for; not read
};

// Skin loader: reads the whole file named in the game's Windows-1251 (relative to the current folder, or a full
// path) into `bytes`, converting the name to the system's file names at the boundary (UTF-8 on Linux, UTF-16 on
// Windows), so that any name the settings can hold opens. A file of more than `mostBytes` is not read.
FileRead PlatformReadWholeFile(const char* name, size_t mostBytes, std::vector<uint8_t>* bytes);

// Skin loader, when a skin is refused: one line for a developer on standard error, in the system's encoding.
void PlatformWriteDiagnostic(const char* text);

// Skin loader, when a skin is refused, where the player hands the game skin files rather than naming them in folders
// (the browser, whose files last only while the game runs): the error box's line that says what to check, in the
// game's code page. There a refused name is not kept for the next start either, which could only refuse it again.
// Null on the desktops, whose line tells the player to look in the current folder.
const char* PlatformChosenSkinHint();

// Shutdown: ends the process with the exit code; registered exit handlers run.
[[noreturn]] void PlatformExitProcess(int32_t code);

// ---- Upcalls: defined by the shell, called by the backend ---------------------------------------------------

// The backend's entry point, once the toolkit is ready. Returns -1 when the main window cannot be created;
// otherwise the process ends inside the frame loop through the shell's exit path.
int RunGame();

// Every backend hands each translated event of the main window here.
void HandleWindowEvent(const WindowEvent& event);

// A backend whose files do not outlive the program (the browser's), when the player hands it a skin file: true when
// the skin loader would take these bytes, so that the backend keeps only such a file for the next run.
bool IsLoadableSkinFile(const std::vector<uint8_t>& bytes);
