// The 26 persisted values: their names, types and order, and how they are read and written.
#pragma once

// Start-up: fills the settings, the table and the last name from the store; a first run keeps the initial values.
void LoadSettings();
// Shutdown, and after a run enters the table: the table saved is the ten best of the stored one (another copy of the
// game may have saved since) and the runs entered here since the last load or save. False when the store could not
// be written.
bool SaveSettings();
// Tests, between cases: nothing read from the store yet, as in a fresh process.
void ResetSettingsStore();
