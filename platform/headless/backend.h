// What the headless backend's files share among themselves, out of the tests' sight.
#pragma once

// A modal box or dialog takes the focus from the main window while it is open, as on a real desktop; true when
// the window had it, so that closing gives it back.
bool TakeFocusForModal();
void ReturnFocusAfterModal();

void ResetHeadlessWindow();
void ResetHeadlessDialogs();
void ResetHeadlessKeyboard();
void ResetHeadlessStore();
