// The back buffer and the composition of one frame from the game's state.
#pragma once

#include <cstdint>

#include "render/raster.h"

struct BackBuffer {
    Bitmap bitmap;
    int32_t width = 0;
    int32_t height = 0;
};

extern BackBuffer backBuffer;

// Start-up, once, with the first skin's background size.
void CreateBackBuffer(int32_t width, int32_t height);
// Composes the whole picture for the snake's state into `target` (the size of the background).
void ComposeFrame(Bitmap& target);
// Frame loop, every frame: composes into the back buffer and asks the platform for a repaint.
void RenderFrame();
// Window procedure, on Paint: hands the finished picture to the platform.
void PresentBackBuffer();
// Shutdown.
void ReleaseBackBuffer();
