// Steering: the two arrow keys, polled once per frame.
#pragma once

// Start-up, once the main window exists. False when the keyboard cannot be used.
bool InitKeyboard();
// Frame loop, first in every frame: turns the snake for each arrow key held now.
void PollKeyboard();
// Shutdown.
void ReleaseKeyboard();
