// The snake's body: a chain of three-pixel-wide lines in the skin's six colours.
#pragma once

#include <cstdint>

#include "core/snake.h"
#include "render/raster.h"

// Segment i, from point i - 1 to point i, in colors[i mod 6]; the head point alone draws nothing.
void DrawSnake(Bitmap& target, const Point points[], int32_t count, const Colorref colors[6]);

// One segment with its three-pixel brush, clipped to the target.
void DrawThickLine(Bitmap& target, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colorref colour);
