// The game's error boxes, written in UTF-8 in the code and shown in the game's Windows-1251.
#pragma once

// Shows an error box owned by the main window (or by none); returns when the user closes it.
void ShowErrorBox(bool ownedByMainWindow, const char* utf8Text);
