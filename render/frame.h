// The composition of one frame from the game's state.
#pragma once

#include "render/raster.h"

// Composes the whole picture for the snake's state into `target` (the size of the background).
void ComposeFrame(Bitmap& target);
