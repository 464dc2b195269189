// What one frame changes in the game: the snake moves, the rules apply, the frame is counted.
#pragma once

#include <cstdint>

// Once per frame, after the steering keys were read: the snake's tick, then the rules (which may ask for a name).
void StepGame();

// Once per frame, with the tick count read after StepGame: the frame counts towards the "GPS" figure.
void CountFrame(uint32_t now);

// Start-up and after the settings and About dialogs: the time spent until `now` does not lower the figure.
void ResetFpsCounter(uint32_t now);
