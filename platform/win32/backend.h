// What the Windows backend's files share: the module, the main window and the Windows-1251 text conversions.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace win32 {

// Set by WinMain before anything else runs.
extern HINSTANCE moduleInstance;
// Set by PlatformCreateMainWindow; null before.
extern HWND mainWindowHandle;

// The session is ending: every open dialog and message box of the game is closed as if cancelled, and the game
// ends at its next pump (events.cpp).
void RequestQuit();
// Closes the thread's open dialogs and message boxes as their Cancel (or Esc) would (dialogs.cpp).
void CancelOpenDialogs();

// The main window's focus changes take the keyboard device and give it up (keyboard.cpp).
void AcquireKeyboard();
void UnacquireKeyboard();
// Whether the last keyboard poll found an arrow held; false after a poll that could not read the keys.
bool ArrowKeyHeld();

// Microseconds from the performance counter (clock.cpp): the frame clock and the frame log's time stamps.
int64_t MicrosecondsNow();

// The game's texts are Windows-1251 bytes; the wide-character calls show them right whatever the system's
// ANSI code page is.
std::wstring WideFrom1251(const char* text);
// Writes at most size - 1 bytes and a NUL; characters Windows-1251 lacks become '?'.
void Cp1251FromWide(const wchar_t* text, char* target, int size);

}  // namespace win32
