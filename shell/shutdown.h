// The one way out of the game once the main window exists.
#pragma once

// Saves everything persistent, releases what the process holds and ends the process with code 0.
[[noreturn]] void SaveSettingsAndExit();
