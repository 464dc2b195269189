// The headless backend's controls for tests: a virtual clock, scripted events, dialog answers, keyboard states
// and failures, an in-memory store, and records of what the game showed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dialog_values.h"
#include "platform/platform.h"

// PlatformExitProcess throws this; the game never catches it, the test does.
struct HeadlessExit {
    int32_t code;
};

// Thrown when the game opens a dialog the test gave no answer for, or an answer leaves a dialog open with none
// left: a real player would be asked, a test has to say.
struct HeadlessScriptError : std::logic_error {
    using std::logic_error::logic_error;
};

// Everything back to its first state: an absent store, no window, an empty queue, no answers, time 1000.
void HeadlessReset();

// ---- Clock: time stands still unless the test moves it or the frame loop waits with nothing arrived ---------
void HeadlessSetTime(uint32_t time);
void HeadlessAdvanceTime(uint32_t milliseconds);
// The system's own coarser tick count, which seeds the random generator; the frame clock's time until set.
void HeadlessSetSeedTime(uint32_t time);

// ---- Main window and events ----------------------------------------------------------------------------------
void HeadlessFailWindowCreation();
bool HeadlessWindowShown();
// Where the window is, as a drag by the user would have left it.
void HeadlessMoveWindow(int32_t left, int32_t top);
// The monitors' work areas, the primary one first; at first one of 1920 x 1080 at (0, 0).
void HeadlessSetWorkAreas(const std::vector<ScreenRect>& areas);
int HeadlessDragCount();
// Whether the window takes a new skin's size (a page's canvas does) or keeps its first one (a desktop window, at
// first); and the window's client size as it was last created or resized.
void HeadlessLetWindowFollowSkinSize(bool follows);
int32_t HeadlessWindowWidth();
int32_t HeadlessWindowHeight();
// Queued for PlatformDispatchEvent, which hands them to HandleWindowEvent in order; they arrive now.
void HeadlessPushEvent(const WindowEvent& event);
void HeadlessPushQuit();
// Hands an event to the game at once, as a system does with a focus change or a key. The window shows without the
// focus: a test gives it, as a system would.
void HeadlessDispatch(const WindowEvent& event);
// An event that arrives at `arrival` on the virtual clock, as the pointer's moves do while the game waits: the
// frame's wait ends for it.
void HeadlessPushEventAt(uint32_t arrival, const WindowEvent& event);
// The system asks the game to end while `open` (a dialog, or null when none is) is open: as a real backend does,
// it closes the dialog as if cancelled, and any dialog opened afterwards is cancelled at once.
struct HeadlessDialog;
void HeadlessRequestQuit(HeadlessDialog* open);
// Whether an event that has arrived waits to be handled.
bool HeadlessEventsPending();
// A copy of the last presented frame, and how many frames were presented.
const Bitmap& HeadlessPresentedPicture();
int HeadlessPresentCount();
const std::vector<std::string>& HeadlessOpenedLinks();
void HeadlessSetSkinFolders(const std::vector<std::string>& folders);
// The lines the game wrote for standard error, in Windows-1251, oldest first.
const std::vector<std::string>& HeadlessDiagnostics();

// ---- Keyboard --------------------------------------------------------------------------------------------------
// The keys held now; they count as released when the game loses the focus, until set again.
void HeadlessSetArrowKeys(bool leftHeld, bool rightHeld);
void HeadlessFailKeyboardOpen();
// While set, the polls cannot read the keys, as when a system's keyboard is not available for a moment.
void HeadlessMakeArrowKeysUnreadable(bool unreadable);
bool HeadlessKeyboardClosed();

// ---- Dialogs and error boxes -----------------------------------------------------------------------------------
// The open dialog as the test plays it: its controls come from the dialog table and hold what the shell showed; the
// test changes them as a player would, and a control the dialog lacks, or one of another kind, throws
// DialogControlError.
struct HeadlessDialog {
    DialogValues values;
    DialogLinkHandler onLink;
    DialogValues* shown;  // the shell's, which get what the controls hold as the dialog closes, as on Windows
    int32_t button = 0;   // the button that closed it; 0 while it is open
};
// Called with the open dialog; it may change its controls and press its buttons.
using DialogAnswer = std::function<void(HeadlessDialog* dialog)>;
void HeadlessAnswerDialog(DialogAnswer answer);
// The player clicks a button (which closes the dialog) or a link; any other control throws DialogControlError.
void HeadlessClick(HeadlessDialog* dialog, int32_t controlId);
// Esc: the dialog's Cancel, where it has one.
void HeadlessPressEscape(HeadlessDialog* dialog);

struct DialogRun {
    DialogId id;
    bool ownedByMainWindow;
};
const std::vector<DialogRun>& HeadlessDialogRuns();
struct ErrorBox {
    std::string text;  // Windows-1251 bytes, as the game handed them over
    bool ownedByMainWindow;
};
const std::vector<ErrorBox>& HeadlessErrorBoxes();

// ---- Settings store --------------------------------------------------------------------------------------------
// Values are typed, as the contract reads them: a number is read only as a number, a text only as a text, so a
// value of the wrong type is seeded with the other call (a text under a number's name).
// Seeding makes the store exist; a fresh store is absent, as on a first run.
void HeadlessSeedNumber(const std::string& name, int32_t value);
void HeadlessSeedText(const std::string& name, const std::string& text);  // Windows-1251 bytes
// A store that exists but cannot be read: a load finds nothing in it, and the next save replaces it whole.
void HeadlessDamageStore();
void HeadlessRemoveStore();
void HeadlessFailStoreCommit(bool fail);
bool HeadlessStoreExists();
// A stored value of that type, or none when it is missing or of the other type.
std::optional<int32_t> HeadlessStoredNumber(const std::string& name);
std::optional<std::string> HeadlessStoredText(const std::string& name);
size_t HeadlessStoredValueCount();
// The names of the last write, in the order they were written.
const std::vector<std::string>& HeadlessLastWriteOrder();
int HeadlessCommitCount();
