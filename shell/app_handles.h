// What start-up learns from the platform, kept apart so that the store and the dialogs can test it without
// bringing start-up along.
#pragma once

// Written once by start-up: false until the main window has been created (the settings dialog and the store tell
// start-up from play by it).
extern bool mainWindowCreated;

// Tests, between cases: a process that has not started yet.
void ResetAppHandles();
