// The snake's body: a chain of three-pixel-wide Bresenham lines in the skin's six colours.
#include "render/snake_drawing.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Writes pixels through the raster, which drops those outside the target.
struct ClippedPen {
    Bitmap& target;
    Colorref colour;
    void operator()(int32_t x, int32_t y) const { SetPixel(target, x, y, colour); }
};

// Whether every pixel of the segment, its brush included, lies inside the target.
bool WhollyInside(const Bitmap& target, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    return std::min(x0, x1) >= 1 && std::min(y0, y1) >= 1 && std::max(x0, x1) < target.width - 1 &&
           std::max(y0, y1) < target.height - 1;
}

// Integer Bresenham along the main axis, from just past the start up to and including the end. `plot` gets each
// step's (main, cross) coordinates.
template <typename Plot>
void StepLine(int32_t main, int32_t cross, int32_t mainEnd, int64_t mainDelta, int64_t crossDelta, int32_t mainStep,
              int32_t crossStep, Plot plot) {
    int64_t err = 2 * crossDelta - mainDelta;
    do {
        // A mask rather than a branch: whether the line steps across follows its slope, which a branch predictor
        // guesses badly on the snake's short, ever-turning segments.
        const int64_t crossMask = -static_cast<int64_t>(err >= 0);
        cross += static_cast<int32_t>(crossMask & crossStep);
        err += 2 * crossDelta - (crossMask & (2 * mainDelta));
        main += mainStep;
        plot(main, cross);
    } while (main != mainEnd);
}

// The start point is left alone: it is the end of the previous segment, and for the first one it is the head,
// which is never drawn. The brush is three pixels wide across the main direction.
template <typename Pen>
void DrawBrushedLine(const Pen& pen, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // 64 bits, so that the error terms of far-apart points cannot overflow.
    const int64_t dx = std::llabs(static_cast<int64_t>(x1) - x0);
    const int64_t dy = std::llabs(static_cast<int64_t>(y1) - y0);
    const int32_t sx = x0 < x1 ? 1 : -1;
    const int32_t sy = y0 < y1 ? 1 : -1;
    if (dx > dy) {
        StepLine(x0, y0, x1, dx, dy, sx, sy, [&](int32_t x, int32_t y) {
            pen(x, y);
            pen(x, y + 1);
            pen(x, y - 1);
        });
    } else if (dy > 0) {  // mostly vertical, exact diagonals included; equal points draw nothing
        StepLine(y0, x0, y1, dy, dx, sy, sx, [&](int32_t y, int32_t x) {
            pen(x, y);
            pen(x - 1, y);
            pen(x + 1, y);
        });
    }
}

// The same line for a segment known to lie wholly inside, which in play is every one: the brush's three pixels are
// written straight into the target's memory around a pointer that steps along the line. The body is the bulk of a
// frame's pixel writes.
void DrawInsideLine(Bitmap& target, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t pixel) {
    const int32_t dx = std::abs(x1 - x0);
    const int32_t dy = std::abs(y1 - y0);
    if (dx == 0 && dy == 0) {
        return;
    }
    const ptrdiff_t row = target.width;
    const ptrdiff_t stepX = x0 < x1 ? 1 : -1;
    const ptrdiff_t stepY = y0 < y1 ? row : -row;
    uint32_t* const start = &target.pixels[static_cast<size_t>(y0) * target.width + x0];
    const bool horizontal = dx > dy;
    // Mostly horizontal lines step along x with the brush across the rows; the rest step along y.
    const ptrdiff_t across = horizontal ? row : 1;
    const ptrdiff_t mainStep = horizontal ? stepX : stepY;
    const ptrdiff_t crossStep = horizontal ? stepY : stepX;
    const int32_t length = horizontal ? dx : dy;
    StepLine(0, 0, length, length, horizontal ? dy : dx, 1, 1, [&](int32_t main, int32_t cross) {
        uint32_t* p = start + main * mainStep + cross * crossStep;
        p[0] = pixel;
        p[across] = pixel;
        p[-across] = pixel;
    });
}

}  // namespace

void DrawSnake(Bitmap& target, const Snake& snake, const Colorref colors[6]) {
    const Point* points = snake.points;
    for (int32_t i = 1; i < snake.count; ++i) {
        DrawThickLine(target, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, colors[i % 6]);
    }
}

void DrawThickLine(Bitmap& target, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colorref colour) {
    if (WhollyInside(target, x0, y0, x1, y1)) {
        DrawInsideLine(target, x0, y0, x1, y1, PixelFromColorref(colour));
    } else {
        DrawBrushedLine(ClippedPen{target, colour}, x0, y0, x1, y1);
    }
}
