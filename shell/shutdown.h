// The one way out of the game once the main window exists.
#pragma once

// Saves everything persistent, releases what the process holds and ends the process with code 0.
[[noreturn]] void SaveSettingsAndExit();

// After a modal call outside the frame loop: leaves through the saving exit when the system asked the game to end
// while it was open.
void ExitIfQuitRequested();
