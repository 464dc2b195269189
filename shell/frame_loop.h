// The frame loop: read the keys, step the game, compose and present, then handle events until the frame is over.
#pragma once

#include <cstdint>

// The frame delay the loop waits for. A stored delay outside what the settings dialog can set is brought to its
// nearer end, as that dialog's OK would store it; 0 stays 0 (frames back to back).
uint32_t EffectiveFrameDelay(int32_t frameDelay);

// Handles at most one pending event; true when there was one. A quit request ends the game through shutdown.
bool HandlePendingEvent();

// One whole frame, including its wait.
void RunFrame();

[[noreturn]] void RunFrameLoop();
