// The snake's body: a chain of three-pixel-wide Bresenham lines in the skin's six colours.
#include "render/snake_drawing.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

namespace {

// Writes pixels through the raster, which drops those outside the target.
struct ClippedPen {
    Bitmap& target;
    Colorref colour;
    void operator()(int32_t x, int32_t y) const { SetPixel(target, x, y, colour); }
};

// Writes pixels straight into the target's memory: for segments known to lie wholly inside.
struct DirectPen {
    uint32_t* pixels;
    int32_t width;
    uint32_t pixel;
    void operator()(int32_t x, int32_t y) const { pixels[static_cast<size_t>(y) * width + x] = pixel; }
};

// The points whose whole brush lies inside a target: 1 <= x < width - 1 and 1 <= y < height - 1. A segment
// between two such points lies wholly inside.
class BrushBounds {
public:
    explicit BrushBounds(const Bitmap& target) : columns(Span(target.width)), rows(Span(target.height)) {}

    // Unsigned, so that one comparison tests both ends and no coordinate can overflow.
    bool Contain(Point p) const {
        return static_cast<uint32_t>(p.x) - 1u < columns && static_cast<uint32_t>(p.y) - 1u < rows;
    }

private:
    static uint32_t Span(int32_t size) { return size > 2 ? static_cast<uint32_t>(size - 2) : 0; }

    uint32_t columns;
    uint32_t rows;
};

// Integer Bresenham along the main axis, from just past the start up to and including the end. `plot` gets each
// step's (main, cross) coordinates.
template <typename Plot>
constexpr void StepLine(int32_t main, int32_t cross, int32_t mainEnd, int64_t mainDelta, int64_t crossDelta,
                        int32_t mainStep, int32_t crossStep, Plot plot) {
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

// 64 bits, so that the error terms of far-apart points cannot overflow.
constexpr int64_t Distance(int32_t from, int32_t to) {
    const int64_t d = static_cast<int64_t>(to) - from;
    return d < 0 ? -d : d;
}

// The start point is left alone: it is the end of the previous segment, and for the first one it is the head,
// which is never drawn. The brush is three pixels wide across the main direction.
template <typename Pen>
constexpr void DrawBrushedLine(const Pen& pen, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const int64_t dx = Distance(x0, x1);
    const int64_t dy = Distance(y0, y1);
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

// The snake moves at most this far per tick on each axis, so every segment in play is this short and is drawn
// from a table instead of stepped.
constexpr int32_t kTableReach = 5;
constexpr int32_t kTableSide = 2 * kTableReach + 1;
constexpr size_t kTableSize = static_cast<size_t>(kTableSide) * kTableSide;

constexpr size_t ShortSegmentIndex(int32_t dx, int32_t dy) {
    return static_cast<size_t>(dy + kTableReach) * kTableSide + static_cast<size_t>(dx + kTableReach);
}

// A short segment's brush pixels lie within this distance of its start on each axis.
constexpr int32_t kBrushReach = kTableReach + 1;
constexpr int32_t kBrushSide = 2 * kBrushReach + 1;

// A steep segment of five steps is five rows of three pixels: a pair and a single pixel each, the fewest stores
// that draw it. Every other short segment fits in as many.
constexpr size_t kPairs = 5;
constexpr size_t kSingles = 5;

struct Offset {
    int8_t x = 0;
    int8_t y = 0;
};

// What a short segment writes, relative to its start: neighbouring pixels of a row in pairs, each one 64-bit
// store, and single pixels. Every entry makes all its stores, repeating pixels of its own where it needs fewer, so
// that drawing one is the same run of stores whatever the segment. Zero-length segments draw nothing, and a
// one-step horizontal one has no neighbours to pair: those are stepped.
struct ShortSegment {
    bool tabled = false;
    Offset pairs[kPairs] = {};
    Offset singles[kSingles] = {};
};

constexpr ShortSegment PlanShortSegment(int32_t dx, int32_t dy) {
    bool lit[kBrushSide][kBrushSide] = {};
    DrawBrushedLine([&lit](int32_t x, int32_t y) { lit[y + kBrushReach][x + kBrushReach] = true; }, 0, 0, dx, dy);
    // Each run of lit pixels in a row as pairs from its left end, an odd last pixel on its own.
    Offset pairs[kBrushSide * kBrushSide] = {};
    Offset singles[kBrushSide * kBrushSide] = {};
    size_t pairCount = 0;
    size_t singleCount = 0;
    for (int32_t y = 0; y < kBrushSide; ++y) {
        for (int32_t x = 0; x < kBrushSide; ++x) {
            if (!lit[y][x]) {
                continue;
            }
            const Offset at{static_cast<int8_t>(x - kBrushReach), static_cast<int8_t>(y - kBrushReach)};
            if (x + 1 < kBrushSide && lit[y][x + 1]) {
                pairs[pairCount++] = at;
                ++x;
            } else {
                singles[singleCount++] = at;
            }
        }
    }
    // Some shallow segments of four or five steps have a pair too many: the last is split.
    while (pairCount > kPairs) {
        const Offset pair = pairs[--pairCount];
        singles[singleCount++] = pair;
        singles[singleCount++] = {static_cast<int8_t>(pair.x + 1), pair.y};
    }
    ShortSegment segment;
    if (pairCount == 0 || singleCount > kSingles) {
        return segment;
    }
    segment.tabled = true;
    for (size_t i = 0; i < kPairs; ++i) {
        segment.pairs[i] = pairs[std::min(i, pairCount - 1)];
    }
    for (size_t i = 0; i < kSingles; ++i) {
        segment.singles[i] = singleCount > 0 ? singles[std::min(i, singleCount - 1)] : pairs[0];
    }
    return segment;
}

constexpr std::array<ShortSegment, kTableSize> PlanShortSegments() {
    std::array<ShortSegment, kTableSize> table{};
    for (int32_t dy = -kTableReach; dy <= kTableReach; ++dy) {
        for (int32_t dx = -kTableReach; dx <= kTableReach; ++dx) {
            table[ShortSegmentIndex(dx, dy)] = PlanShortSegment(dx, dy);
        }
    }
    return table;
}

constexpr std::array<ShortSegment, kTableSize> kShortSegments = PlanShortSegments();

// Whether each entry is drawn from the table, on its own: one byte a segment looks up, rather than a multiple of the
// whole entry's size.
constexpr std::array<bool, kTableSize> TabledSegments() {
    std::array<bool, kTableSize> tabled{};
    for (size_t i = 0; i < kTableSize; ++i) {
        tabled[i] = kShortSegments[i].tabled;
    }
    return tabled;
}
constexpr std::array<bool, kTableSize> kTabled = TabledSegments();

constexpr bool EverySegmentOfTwoStepsOrMoreIsTabled() {
    for (int32_t dy = -kTableReach; dy <= kTableReach; ++dy) {
        for (int32_t dx = -kTableReach; dx <= kTableReach; ++dx) {
            if (std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy) >= 2 &&
                !kShortSegments[ShortSegmentIndex(dx, dy)].tabled) {
                return false;
            }
        }
    }
    return true;
}
static_assert(EverySegmentOfTwoStepsOrMoreIsTabled(), "a segment in play would be stepped");

// The table's offsets in a target of one width, so that each store of each segment is one load and the store.
class ShortSegmentOffsets {
public:
    // The offsets for `width`. Working them out takes some thirteen hundred multiplications, far more than drawing a
    // short snake, so they are kept and worked out again only for a target of another width. One copy is kept for
    // the whole program, which assumes that snakes are drawn on one thread only, as the game draws every frame;
    // drawing on two threads at once would need a lock here (the browser build has no thread-local storage).
    static const ShortSegmentOffsets& ForWidth(ptrdiff_t width) {
        static ShortSegmentOffsets offsets;
        if (offsets.width_ != width) {
            offsets.WorkOut(width);
        }
        return offsets;
    }

    // Whether the segment from `from` to `to` is drawn from the table, and which entry it is. Unsigned, so that
    // far-apart points wrap instead of overflowing.
    static bool Find(Point from, Point to, size_t& index) {
        const uint32_t dx = static_cast<uint32_t>(to.x) - static_cast<uint32_t>(from.x) + kTableReach;
        const uint32_t dy = static_cast<uint32_t>(to.y) - static_cast<uint32_t>(from.y) + kTableReach;
        if (dx >= kTableSide || dy >= kTableSide) {
            return false;
        }
        index = static_cast<size_t>(dy) * kTableSide + dx;
        return kTabled[index];
    }

    // Draws the segment that starts at `start` and returns where it ends.
    uint32_t* Draw(size_t index, uint32_t* start, uint32_t pixel) const {
        Draw(start, pairs_[index], singles_[index], pixel, std::make_index_sequence<kPairs>(),
             std::make_index_sequence<kSingles>());
        return start + ends_[index];
    }

private:
    ShortSegmentOffsets() = default;

    void WorkOut(ptrdiff_t width) {
        for (size_t i = 0; i < kTableSize; ++i) {
            const ShortSegment& segment = kShortSegments[i];
            ends_[i] = (static_cast<ptrdiff_t>(i / kTableSide) - kTableReach) * width +
                       static_cast<ptrdiff_t>(i % kTableSide) - kTableReach;
            for (size_t k = 0; k < kPairs; ++k) {
                pairs_[i][k] = segment.pairs[k].y * width + segment.pairs[k].x;
            }
            for (size_t k = 0; k < kSingles; ++k) {
                singles_[i][k] = segment.singles[k].y * width + segment.singles[k].x;
            }
        }
        width_ = width;
    }

    // The stores spelt out, with no loop around them.
    template <size_t... Pair, size_t... Single>
    static void Draw(uint32_t* start, const ptrdiff_t (&pairAt)[kPairs], const ptrdiff_t (&singleAt)[kSingles],
                     uint32_t pixel, std::index_sequence<Pair...> /*pairs*/,
                     std::index_sequence<Single...> /*singles*/) {
        const uint32_t pair[2] = {pixel, pixel};
        (std::memcpy(start + pairAt[Pair], pair, sizeof pair), ...);
        ((start[singleAt[Single]] = pixel), ...);
    }

    ptrdiff_t width_ = -1;  // none worked out yet
    ptrdiff_t pairs_[kTableSize][kPairs] = {};
    ptrdiff_t singles_[kTableSize][kSingles] = {};
    ptrdiff_t ends_[kTableSize] = {};
};

}  // namespace

// Colour i mod 6 for segment i.
class SegmentColours {
public:
    explicit SegmentColours(int32_t first) : next_(first % 6) {}
    int32_t Next() {
        const int32_t colour = next_;
        next_ = next_ == 5 ? 0 : next_ + 1;
        return colour;
    }

private:
    int32_t next_;
};

void DrawSnake(Bitmap& target, const Point points[], int32_t count, const Colorref colors[6]) {
    const BrushBounds bounds(target);
    const ShortSegmentOffsets& offsets = ShortSegmentOffsets::ForWidth(target.width);
    uint32_t* const pixels = target.pixels.data();
    const ptrdiff_t width = target.width;
    uint32_t colourPixels[6];
    std::transform(colors, colors + 6, colourPixels, PixelFromColorref);
    SegmentColours colours(1);
    for (int32_t i = 1; i < count; ++i) {
        // A run of segments inside the target is drawn from the table, each starting where the last one ended.
        if (bounds.Contain(points[i - 1])) {
            uint32_t* start = pixels + points[i - 1].y * width + points[i - 1].x;
            size_t index = 0;
            while (i < count && bounds.Contain(points[i]) &&
                   ShortSegmentOffsets::Find(points[i - 1], points[i], index)) {
                start = offsets.Draw(index, start, colourPixels[colours.Next()]);
                ++i;
            }
            if (i == count) {
                break;
            }
        }
        DrawThickLine(target, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, colors[colours.Next()]);
    }
}

void DrawThickLine(Bitmap& target, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colorref colour) {
    const BrushBounds bounds(target);
    if (bounds.Contain({x0, y0}) && bounds.Contain({x1, y1})) {
        DrawBrushedLine(DirectPen{target.pixels.data(), target.width, PixelFromColorref(colour)}, x0, y0, x1, y1);
    } else {
        DrawBrushedLine(ClippedPen{target, colour}, x0, y0, x1, y1);
    }
}
