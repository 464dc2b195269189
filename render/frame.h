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
// Frame loop, every frame: composes the picture for the snake's state and asks the platform for a repaint.
void RenderFrame();
// Window procedure, on Paint: hands the finished picture to the platform.
void PresentBackBuffer();
// Shutdown.
void ReleaseBackBuffer();
