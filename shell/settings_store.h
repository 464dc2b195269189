// The 26 persisted values: their names, types and order, and how they are read and written.
#pragma once

// Start-up: fills the settings, the table and the last name from the store; a first run keeps the initial values.
void LoadSettings();
// Shutdown, and after a run enters the table. False when the store could not be written.
bool SaveSettings();
