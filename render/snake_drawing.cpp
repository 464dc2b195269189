// The snake's body: a chain of three-pixel-wide Bresenham lines in the skin's six colours.
#include <cstdlib>

#include "core/snake.h"
#include "render/raster.h"

namespace {

// Integer Bresenham along the main axis, from just past the start up to and including the end. `plot` gets each
// step's (main, cross) coordinates.
template <typename Plot>
void StepLine(int32_t main, int32_t cross, int32_t mainEnd, int64_t mainDelta, int64_t crossDelta, int32_t mainStep,
              int32_t crossStep, Plot plot) {
    int64_t err = 2 * crossDelta - mainDelta;
    do {
        if (err >= 0) {
            cross += crossStep;
            err += 2 * (crossDelta - mainDelta);
        } else {
            err += 2 * crossDelta;
        }
        main += mainStep;
        plot(main, cross);
    } while (main != mainEnd);
}

}  // namespace

void Snake::Draw(Bitmap& target, const Colorref colors[6]) const {
    for (int32_t i = 1; i < count; ++i) {
        DrawThickLine(target, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, colors[i % 6]);
    }
}

// The start point is left alone: it is the end of the previous segment, and for the first one it is the head,
// which is never drawn. The brush is three pixels wide across the main direction.
void Snake::DrawThickLine(Bitmap& target, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colorref colour) {
    // 64 bits, so that the error terms of far-apart points cannot overflow.
    const int64_t dx = std::llabs(static_cast<int64_t>(x1) - x0);
    const int64_t dy = std::llabs(static_cast<int64_t>(y1) - y0);
    const int32_t sx = x0 < x1 ? 1 : -1;
    const int32_t sy = y0 < y1 ? 1 : -1;
    if (dx > dy) {
        StepLine(x0, y0, x1, dx, dy, sx, sy, [&](int32_t x, int32_t y) {
            SetPixel(target, x, y, colour);
            SetPixel(target, x, y + 1, colour);
            SetPixel(target, x, y - 1, colour);
        });
    } else if (dy > 0) {  // mostly vertical, exact diagonals included; equal points draw nothing
        StepLine(y0, x0, y1, dy, dx, sy, sx, [&](int32_t y, int32_t x) {
            SetPixel(target, x, y, colour);
            SetPixel(target, x - 1, y, colour);
            SetPixel(target, x + 1, y, colour);
        });
    }
}
