// The handles start-up takes from the platform, kept apart so that the store and the dialogs can test them
// without bringing start-up along.
#pragma once

#include "platform/platform.h"

// Written once by start-up: the module instance, and the main window, null until it has been created (the
// settings dialog and the store tell start-up from play by it).
extern PlatformInstance* appInstance;
extern PlatformWindow* mainWindow;

// Tests, between cases: the handles of a process that has not started yet.
void ResetAppHandles();
