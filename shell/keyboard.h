// Steering: the two arrow keys, polled once per frame, and the fingers held on the field.
#pragma once

// Start-up, once the main window exists. False when the keyboard cannot be used.
bool InitKeyboard();
// Frame loop, first in every frame: turns the snake for each arrow held now, by a key or a finger.
void PollKeyboard();
// Shutdown.
void ReleaseKeyboard();
