// The snake's body: three-pixel Bresenham segments and the colour of each segment.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "core/snake.h"
#include "render/snake_drawing.h"
#include "tests/render/synthetic_skin.h"

namespace {

using PixelSet = std::set<std::pair<int32_t, int32_t>>;

constexpr Colorref kColour = 0x00ABCDEF;
// Segments are drawn around this origin so that every pixel of the brush lands inside the target.
constexpr int32_t kOrigin = 10;

PixelSet LitPixels(const Bitmap& target) {
    PixelSet lit;
    for (int32_t y = 0; y < target.height; ++y) {
        for (int32_t x = 0; x < target.width; ++x) {
            if (target.At(x, y) != 0) {
                lit.insert({x - kOrigin, y - kOrigin});
            }
        }
    }
    return lit;
}

// The brush is three pixels across the main direction: vertical for a mostly horizontal line.
PixelSet Brushed(const std::vector<std::pair<int32_t, int32_t>>& centres, bool mostlyHorizontal) {
    PixelSet pixels;
    for (const auto& [x, y] : centres) {
        for (int32_t d = -1; d <= 1; ++d) {
            pixels.insert(mostlyHorizontal ? std::make_pair(x, y + d) : std::make_pair(x + d, y));
        }
    }
    return pixels;
}

TEST(ThickLine, StepsLikeBresenhamWithAThreePixelBrush) {
    struct Case {
        Point from, to;
        std::vector<std::pair<int32_t, int32_t>> centres;
        bool mostlyHorizontal;
    };
    const Case cases[] = {
        {{0, 0}, {5, 2}, {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}, true},
        {{5, 2}, {0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}, true},  // not the mirror of the line above
        {{0, 0}, {2, 5}, {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}, false},
        {{2, 0}, {0, -4}, {{1, -1}, {1, -2}, {0, -3}, {0, -4}}, false},
        {{0, 0}, {3, 3}, {{1, 1}, {2, 2}, {3, 3}}, false},  // an exact diagonal counts as steep
        {{0, 0}, {-4, 0}, {{-1, 0}, {-2, 0}, {-3, 0}, {-4, 0}}, true},
        {{0, 0}, {0, 3}, {{0, 1}, {0, 2}, {0, 3}}, false},
        {{3, 3}, {3, 3}, {}, true},  // a zero-length segment draws nothing
    };
    for (const Case& c : cases) {
        Bitmap target = CreateBitmap(2 * kOrigin, 2 * kOrigin);
        DrawThickLine(target, kOrigin + c.from.x, kOrigin + c.from.y, kOrigin + c.to.x, kOrigin + c.to.y, kColour);
        EXPECT_EQ(LitPixels(target), Brushed(c.centres, c.mostlyHorizontal))
            << "(" << c.from.x << ", " << c.from.y << ") to (" << c.to.x << ", " << c.to.y << ")";
        for (uint32_t p : target.pixels) {
            if (p != 0) {
                ASSERT_EQ(p, PixelFromColorref(kColour));
            }
        }
    }
}

TEST(ThickLine, PixelsOutsideTheTargetAreDropped) {
    Bitmap target = CreateBitmap(4, 4);
    DrawThickLine(target, -3, 0, 6, 0, kColour);
    for (int32_t x = 0; x < 4; ++x) {
        EXPECT_EQ(target.At(x, 0), PixelFromColorref(kColour));
        EXPECT_EQ(target.At(x, 1), PixelFromColorref(kColour));
        EXPECT_EQ(target.At(x, 2), 0u);
    }
}

TEST(SnakeDrawing, SegmentIIsDrawnInColourIModSixAndTheHeadIsLeftAlone) {
    Snake s;
    s.count = 8;
    for (int32_t i = 0; i < s.count; ++i) {
        s.points[i] = {10 + 5 * i, 20};
    }
    Bitmap target = CreateBitmap(60, 40);
    DrawSnake(target, s.points, s.count, kSnakeColors);
    EXPECT_EQ(target.At(10, 20), 0u);
    for (int32_t i = 1; i < s.count; ++i) {
        EXPECT_EQ(target.At(10 + 5 * i, 20), PixelFromColorref(kSnakeColors[i % 6])) << "segment " << i;
        EXPECT_EQ(target.At(6 + 5 * i, 21), PixelFromColorref(kSnakeColors[i % 6])) << "segment " << i;
    }
}

TEST(SnakeDrawing, ASnakeOfOnePointDrawsNothing) {
    const Snake s;
    Bitmap target = CreateBitmap(300, 300);
    DrawSnake(target, s.points, s.count, kSnakeColors);
    for (uint32_t p : target.pixels) {
        ASSERT_EQ(p, 0u);
    }
}

}  // namespace
