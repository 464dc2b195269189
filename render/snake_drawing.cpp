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

// Writes pixels straight into the target's memory: for segments known to lie wholly inside, which in play is every
// one. The body is the bulk of a frame's pixel writes.
struct DirectPen {
    uint32_t* pixels;
    int32_t width;
    uint32_t pixel;
    void operator()(int32_t x, int32_t y) const { pixels[static_cast<size_t>(y) * width + x] = pixel; }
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

}  // namespace

void DrawSnake(Bitmap& target, const Point points[], int32_t count, const Colorref colors[6]) {
    for (int32_t i = 1; i < count; ++i) {
        DrawThickLine(target, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, colors[i % 6]);
    }
}

void DrawThickLine(Bitmap& target, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colorref colour) {
    if (WhollyInside(target, x0, y0, x1, y1)) {
        DrawBrushedLine(DirectPen{target.pixels.data(), target.width, PixelFromColorref(colour)}, x0, y0, x1, y1);
    } else {
        DrawBrushedLine(ClippedPen{target, colour}, x0, y0, x1, y1);
    }
}
