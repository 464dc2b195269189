// The rectangles that cover what changed between two frames, and copying them.
#include "render/frame_diff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <vector>

// At global scope, where GoogleTest's printing finds it.
void PrintTo(const PixelRect& r, std::ostream* out) {
    *out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

namespace {

constexpr int32_t kWidth = 12;
constexpr int32_t kHeight = 10;

Bitmap Numbered() {
    Bitmap bitmap = CreateBitmap(kWidth, kHeight);
    for (size_t i = 0; i < bitmap.pixels.size(); ++i) {
        bitmap.pixels[i] = static_cast<uint32_t>(i);
    }
    return bitmap;
}

void Change(Bitmap& bitmap, int32_t x, int32_t y) {
    bitmap.pixels[static_cast<size_t>(y) * bitmap.width + x] ^= 0xFFFFFFu;
}

std::vector<PixelRect> ChangedRects(const Bitmap& shown, const Bitmap& next, int32_t capacity = kMaxChangedRects) {
    std::vector<PixelRect> rects(static_cast<size_t>(capacity));
    rects.resize(static_cast<size_t>(FindChangedRects(shown, next, rects.data(), capacity)));
    return rects;
}

TEST(FrameDiff, EachBandOfChangedRowsGivesOneRectAsWideAsItsChanges) {
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> changes;
        std::vector<PixelRect> rects;
    };
    const Case cases[] = {
        {"nothing changed", {}, {}},
        {"one pixel", {{4, 3}}, {{4, 3, 1, 1}}},
        {"the corners", {{0, 0}, {kWidth - 1, kHeight - 1}}, {{0, 0, 1, 1}, {kWidth - 1, kHeight - 1, 1, 1}}},
        {"a band of rows", {{5, 2}, {2, 3}, {8, 4}}, {{2, 2, 7, 3}}},
        {"two bands", {{1, 1}, {1, 2}, {6, 7}}, {{1, 1, 1, 2}, {6, 7, 1, 1}}},
        {"a row changed only within the columns of its band", {{2, 2}, {8, 2}, {5, 3}, {3, 4}}, {{2, 2, 7, 3}}},
        {"a band widened on both sides by one row", {{5, 1}, {6, 1}, {2, 2}, {9, 2}, {4, 3}}, {{2, 1, 8, 3}}},
    };
    const Bitmap shown = Numbered();
    for (const Case& c : cases) {
        Bitmap next = shown;
        for (const auto& [x, y] : c.changes) {
            Change(next, x, y);
        }
        EXPECT_EQ(ChangedRects(shown, next), c.rects) << c.what;
        // Compared only around the changes (boxes that reach past the edges), the rectangles are the same.
        ChangedRegions regions = {{{-5, -5, 2, 2}}};
        for (const auto& [x, y] : c.changes) {
            regions.regions.push_back({x - 1, y - 1, 3, 3});
        }
        std::vector<PixelRect> within(kMaxChangedRects);
        within.resize(static_cast<size_t>(
            FindChangedRectsWithin(shown, next, regions, within.data(), static_cast<int32_t>(within.size()))));
        EXPECT_EQ(within, c.rects) << c.what << ", within regions";
    }
}

// Compared only within regions that hold every change, the rectangles are those of the whole comparison: random
// boxes of changed pixels, each box a region, with rows between them and beside them that no region covers, boxes
// that overlap, touch, reach past the edges or lie outside, and capacities that join the last bands. A random box,
// within the regions or not, is taken as changed throughout: the rectangles are those of the whole comparison with
// every pixel there changed.
TEST(FrameDiff, ComparingWithinTheRegionsFindsWhatTheWholeComparisonFinds) {
    std::mt19937 random(20261221);
    std::uniform_int_distribution<int32_t> place(-4, 2 * kHeight + 4);
    std::uniform_int_distribution<int32_t> side(0, 9);
    std::uniform_int_distribution<int32_t> boxes(0, 5);
    std::uniform_int_distribution<int32_t> capacity(1, 6);
    std::bernoulli_distribution changed(0.3);
    std::bernoulli_distribution someChangedThroughout(0.5);
    constexpr int32_t kSide = 2 * kHeight;
    const Bitmap shown = CreateBitmap(kSide, kSide);
    const auto eachPixelOf = [&](const PixelRect& box, auto change) {
        for (int32_t y = std::max(box.y, 0); y < std::min(box.y + box.height, kSide); ++y) {
            for (int32_t x = std::max(box.x, 0); x < std::min(box.x + box.width, kSide); ++x) {
                change(x, y);
            }
        }
    };
    for (int round = 0; round < 3000; ++round) {
        Bitmap next = shown;
        ChangedRegions regions;
        regions.regions.resize(static_cast<size_t>(boxes(random)));
        for (PixelRect& region : regions.regions) {
            region = {place(random), place(random), side(random), side(random)};
            eachPixelOf(region, [&](int32_t x, int32_t y) {
                if (changed(random)) {
                    Change(next, x, y);
                }
            });
        }
        Bitmap nextChangedThroughout = next;
        if (someChangedThroughout(random)) {
            regions.changedThroughout = {place(random), place(random), side(random), side(random)};
            eachPixelOf(regions.changedThroughout, [&](int32_t x, int32_t y) {
                if (next.At(x, y) == shown.At(x, y)) {
                    Change(nextChangedThroughout, x, y);
                }
            });
        }
        const int32_t rectCount = capacity(random);
        std::vector<PixelRect> within(static_cast<size_t>(rectCount));
        within.resize(static_cast<size_t>(FindChangedRectsWithin(shown, next, regions, within.data(), rectCount)));
        ASSERT_EQ(within, ChangedRects(shown, nextChangedThroughout, rectCount)) << "round " << round;
    }
}

TEST(FrameDiff, BandsBeyondTheCapacityJoinTheLastRect) {
    const Bitmap shown = Numbered();
    Bitmap next = shown;
    Change(next, 3, 0);
    Change(next, 1, 2);
    Change(next, 9, 4);
    Change(next, 5, 8);
    EXPECT_EQ(ChangedRects(shown, next, 2), (std::vector<PixelRect>{{3, 0, 1, 1}, {1, 2, 9, 7}}));
}

TEST(FrameDiff, AFirstFrameOrANewSizeIsChangedWhole) {
    const Bitmap next = Numbered();
    EXPECT_EQ(ChangedRects(Bitmap(), next), (std::vector<PixelRect>{{0, 0, kWidth, kHeight}}));
    EXPECT_EQ(ChangedRects(CreateBitmap(kWidth, kHeight + 1), next), (std::vector<PixelRect>{{0, 0, kWidth, kHeight}}));
    EXPECT_TRUE(ChangedRects(next, Bitmap()).empty());
}

// What the shell and the backends do with the rectangles: afterwards the kept copy equals the new frame.
TEST(FrameDiff, CopyingTheChangedRectsMakesTheKeptCopyEqualTheFrame) {
    Bitmap kept;
    Bitmap next = Numbered();
    for (int round = 0; round < 3; ++round) {
        std::vector<PixelRect> rects = ChangedRects(kept, next);
        CopyRects(kept, next, rects.data(), static_cast<int32_t>(rects.size()));
        EXPECT_EQ(kept.width, next.width);
        EXPECT_EQ(kept.pixels, next.pixels) << round;
        Change(next, round * 3, round + 1);
        Change(next, 11 - round, 9 - round);
    }
}

}  // namespace
