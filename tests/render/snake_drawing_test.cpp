// The snake's body: three-pixel Bresenham segments and the colour of each segment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "core/snake.h"
#include "render/snake_drawing.h"
#include "tests/support/synthetic_skin.h"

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

// The plain per-pixel Bresenham the drawing must match, every pixel clipped on its own.
void ReferenceThickLine(Bitmap& target, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colorref colour) {
    const int32_t dx = std::abs(x1 - x0);
    const int32_t dy = std::abs(y1 - y0);
    const int32_t sx = x0 < x1 ? 1 : -1;
    const int32_t sy = y0 < y1 ? 1 : -1;
    const bool horizontal = dx > dy;
    const int32_t mainDelta = horizontal ? dx : dy;
    const int32_t crossDelta = horizontal ? dy : dx;
    int32_t x = x0;
    int32_t y = y0;
    int32_t err = 2 * crossDelta - mainDelta;
    for (int32_t step = 0; step < mainDelta; ++step) {
        if (err >= 0) {
            (horizontal ? y : x) += horizontal ? sy : sx;
            err -= 2 * mainDelta;
        }
        err += 2 * crossDelta;
        (horizontal ? x : y) += horizontal ? sx : sy;
        for (int32_t d = -1; d <= 1; ++d) {
            SetPixel(target, horizontal ? x : x + d, horizontal ? y + d : y, colour);
        }
    }
}

void ReferenceSnake(Bitmap& target, const Point points[], int32_t count) {
    for (int32_t i = 1; i < count; ++i) {
        ReferenceThickLine(target, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, kSnakeColors[i % 6]);
    }
}

// Every segment up to a little longer than a motion step, in every direction, from every start in and around
// targets so small that nearly every segment touches or crosses an edge or a corner. The smallest targets have
// no point whose whole brush fits.
TEST(SnakeDrawing, EveryShortSegmentMatchesAPlainPlotWhereverItStarts) {
    struct Size {
        int32_t width, height;
    };
    const Size sizes[] = {{12, 10}, {3, 3}, {1, 1}};
    for (const Size& size : sizes) {
        Bitmap drawn = CreateBitmap(size.width, size.height);
        Bitmap expected = CreateBitmap(size.width, size.height);
        for (int32_t y0 = -2; y0 < size.height + 2; ++y0) {
            for (int32_t x0 = -2; x0 < size.width + 2; ++x0) {
                for (int32_t dy = -7; dy <= 7; ++dy) {
                    for (int32_t dx = -7; dx <= 7; ++dx) {
                        const Point ends[2] = {{x0, y0}, {x0 + dx, y0 + dy}};
                        std::fill(drawn.pixels.begin(), drawn.pixels.end(), 0u);
                        std::fill(expected.pixels.begin(), expected.pixels.end(), 0u);
                        DrawSnake(drawn, ends, 2, kSnakeColors);
                        ReferenceSnake(expected, ends, 2);
                        ASSERT_EQ(drawn.pixels, expected.pixels) << size.width << "x" << size.height << ": (" << x0
                                                                 << ", " << y0 << ") by (" << dx << ", " << dy << ")";
                    }
                }
            }
        }
    }
}

// Chains of random segments: short ones as in play, repeated points as when the snake grows, and long jumps,
// many reaching past the edges. The chains cross themselves, so a segment drawn out of order shows in the
// colour left on top. They are drawn in targets of different widths in turn, since what a short segment writes is
// worked out for a width and kept.
TEST(SnakeDrawing, MatchesAPlainPerPixelPlotForRandomChains) {
    std::mt19937 random(20261220);
    std::uniform_int_distribution<int32_t> shortStep(-6, 6);
    std::uniform_int_distribution<int32_t> anywhere(-8, 48);
    constexpr int32_t kCount = 40;
    Point points[kCount];
    constexpr int32_t kWidths[] = {41, 40, 64, 41};
    for (int chain = 0; chain < 200; ++chain) {
        const int32_t width = kWidths[chain % std::size(kWidths)];
        Bitmap drawn = CreateBitmap(width, 37);
        Bitmap expected = CreateBitmap(width, 37);
        points[0] = {anywhere(random), anywhere(random)};
        for (int32_t i = 1; i < kCount; ++i) {
            const Point from = points[i - 1];
            if (i % 7 == 0) {
                points[i] = {anywhere(random), anywhere(random)};
            } else if (i % 11 == 0) {
                points[i] = from;
            } else {
                points[i] = {from.x + shortStep(random), from.y + shortStep(random)};
            }
        }
        DrawSnake(drawn, points, kCount, kSnakeColors);
        ReferenceSnake(expected, points, kCount);
        ASSERT_EQ(drawn.pixels, expected.pixels) << "chain " << chain << ", width " << width;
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
