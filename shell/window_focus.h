// The main window's focus as the game sees it, kept once for every system: each backend reports the changes its
// system makes, and the rules that hold everywhere are applied here.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// A focus change a backend reported: one that repeats the last report changes nothing.
void NoteReportedFocus(bool gained);

// True while the game has the focus: the system has given it to the main window and no modal window of the game's is
// open. The keyboard steers only then.
bool GameHasFocus();

// Every modal window of the game goes through these: it takes the focus from the main window for as long as it is
// open, and on closing gives it back unless the system has given it elsewhere meanwhile.
int32_t RunModalDialog(DialogValues* values, bool ownedByMainWindow, DialogLinkHandler onLink);
void ShowErrorBox(bool ownedByMainWindow, const char* text);

// Tests, between cases: the focus of a process that has not shown its window yet.
void ResetWindowFocus();
