// What the GTK backend's files share with each other: the main window, the event queue, focus and keyboard hooks,
// the text conversions.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <string>

#include "platform/platform.h"

// ---- Main window (window.cpp) ----
// Null until start-up creates it.
GtkWindow* MainGtkWindow();
// True once start-up has shown it; focus is handed over only from then on.
bool MainWindowShown();

// ---- Placing windows (placing.cpp) ----
// A window's own corner on the screen, in the desktop's units (GTK's).
struct WindowCorner {
    int x;
    int y;
};
// Before the window is shown: its position is its own corner, not its frame's, and until it first has the focus it is
// moved to `wanted` should the window manager have put it elsewhere.
void KeepCornerUntilFocused(GtkWindow* window, WindowCorner (*wanted)(GtkWindow* window));
// Where a dialog lies centred over its owner, by both windows' sizes as they show.
WindowCorner CentredOverOwner(GtkWindow* window);

// ---- Event queue (events.cpp) ----
// Native events are translated in the toolkit's callbacks and handed to HandleWindowEvent one per dispatch.
void QueueWindowEvent(const WindowEvent& event);
// Removes focus events still waiting: a modal session decides the focus state itself.
void DropQueuedFocusEvents();
// Ends the game at the next pump: a termination signal. It also closes every open modal window.
void InstallQuitSignals();
// Start-up, once GTK has opened the display: should the display go away (its server ended), the game says so on
// standard error and leaves through its saving exit, as a logout does, instead of GDK's silent exit(1).
void EndGameOnDisplayLoss(GdkDisplay* display);
// True once the display has gone away: nothing may be asked of it any more.
bool DisplayLost();
// An X11 display (XWayland too) tells a program where its windows lie; Wayland does not.
bool DisplayIsX11();
// How a termination signal closes an open modal window: as if the user had cancelled it.
struct ModalCloser {
    void (*close)(void* modal);
    void* modal;
};
// A modal window (dialog or message box) is open from Open to Close. Open returns false when the game is already
// asked to end: the caller then closes the window itself instead of running it.
bool OpenModal(ModalCloser closer);
void CloseModal();

// ---- Focus (focus.cpp) ----
// Start-up: the main window's native focus changes are queued for the game from now on.
void WatchNativeFocus(GtkWindow* window);
// While a modal dialog or message box is open the system's focus reports are left out; ending the session destroys
// its window and hands the focus back to the main window.
void BeginModalSession();
void EndModalSession(GtkWidget* modalWindow);

// ---- Keyboard (keyboard.cpp) ----
void NoteArrowKey(guint keyval, bool pressed);
// True while the left or the right arrow is held.
bool ArrowKeyHeld();
// Start-up: on X11 the arrows' auto-repeat is dropped before GDK turns it into events.
void DropArrowRepeatsOnX11(GdkDisplay* display);

// ---- Files (files.cpp) ----
// The game's icon from beside the executable or from the data folder; null when there is none.
GdkPixbuf* LoadGameIcon();

// ---- Text (text.cpp) ----
// The game's texts are Windows-1251 bytes; GTK and the key file speak UTF-8. A byte without a character becomes '?'.
std::string Utf8From1251(const char* text);
// Writes at most size - 1 bytes and a NUL; characters Windows-1251 lacks and malformed UTF-8 become '?'.
void Cp1251FromUtf8(const char* utf8, char* text, int size);
