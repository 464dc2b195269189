// What the headless backend's files share among themselves, out of the tests' sight.
#pragma once

#include "platform/headless/headless.h"

// A quit request closes the open dialog as its Cancel would.
void CancelDialog(HeadlessDialog* dialog);

// Each file's state back to its first value, for HeadlessReset.
void ResetHeadlessClock();
void ResetHeadlessEvents();
void ResetHeadlessWindow();
void ResetHeadlessDesktop();
void ResetHeadlessFiles();
void ResetHeadlessDialogs();
void ResetHeadlessKeyboard();
void ResetHeadlessStore();
