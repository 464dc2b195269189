// The raster's clipped copies, OR copies and pixel writes.
#include "render/raster.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A source whose every pixel is distinct, so a misplaced copy shows.
Bitmap NumberedBitmap(int32_t width, int32_t height) {
    // The base 0x010000 keeps pixel 0 from being black, so a copy of it onto a black target still
    // shows. In a bitmap 5 wide, pixel (2, 1) holds 0x010007.
    Bitmap bitmap = CreateBitmap(width, height);
    for (size_t i = 0; i < bitmap.pixels.size(); ++i) {
        bitmap.pixels[i] = 0x010000u + static_cast<uint32_t>(i);
    }
    return bitmap;
}

// Expected result of a copy, worked out pixel by pixel over the target with explicit bounds checks.
Bitmap ReferenceCopy(Bitmap target, int32_t x, int32_t y, int32_t width, int32_t height, const Bitmap& source,
                     int32_t sourceX, int32_t sourceY) {
    // 64-bit counters keep tx - x and sourceX + column from overflowing when a case passes INT_MIN
    // or INT_MAX.
    for (int64_t ty = 0; ty < target.height; ++ty) {
        for (int64_t tx = 0; tx < target.width; ++tx) {
            const int64_t column = tx - x, row = ty - y;
            if (column < 0 || row < 0 || column >= width || row >= height) {
                continue;
            }
            // A negative source corner drops leading columns instead of shifting the picture: with
            // x = 1 and sourceX = -2, columns 0 and 1 are skipped and source column 0 lands in
            // target column 3.
            const int64_t sx = sourceX + column, sy = sourceY + row;
            if (sx < 0 || sy < 0 || sx >= source.width || sy >= source.height) {
                continue;
            }
            target.pixels[ty * target.width + tx] = source.pixels[sy * source.width + sx];
        }
    }
    // The target came in by value, so the caller's bitmap is untouched and pixels outside the
    // copied area keep their old colour.
    return target;
}

TEST(Raster, CreateBitmapIsBlackOrEmpty) {
    const Bitmap bitmap = CreateBitmap(3, 2);
    EXPECT_EQ(bitmap.pixels, std::vector<uint32_t>(6, 0u));
    EXPECT_FALSE(bitmap.IsEmpty());
    EXPECT_TRUE(CreateBitmap(0, 5).IsEmpty());
    // A negative side must give no pixels, not wrap round to a huge size.
    EXPECT_TRUE(CreateBitmap(5, -1).pixels.empty());
}

struct BlitCase {
    const char* what;
    int32_t x, y, width, height, sourceX, sourceY;
    int32_t sourceWidth = 5;  // the target is 6 wide: as wide, whole rows lie end to end in both
};

TEST(Raster, CopyIsClippedToBothBitmaps) {
    // Sides are measured against a 6 by 5 target and a source 4 rows high, so x = 6 and sourceY =
    // 4 are the first positions wholly outside. Cases that leave out the last number get a source
    // 5 wide.
    const BlitCase cases[] = {
        {"inside", 1, 1, 3, 2, 1, 1},
        {"past the target's left and top", -2, -1, 4, 4, 0, 0},
        {"past the target's right and bottom", 4, 3, 5, 5, 0, 0},
        {"past the source's left and top", 1, 1, 4, 4, -2, -3},
        {"past the source's right and bottom", 0, 0, 6, 6, 3, 2},
        {"larger than both", -3, -3, 20, 20, -1, -1},
        {"wholly outside the target", 6, 0, 3, 3, 0, 0},
        {"wholly outside the source", 0, 0, 3, 3, 0, 4},
        {"negative size", 2, 2, -2, -2, 0, 0},
        {"zero size", 2, 2, 0, 3, 0, 0},
        {"huge coordinates", INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MIN, INT_MIN},
        {"huge negative target corner", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0},
        {"huge source offset", 0, 0, INT_MAX, INT_MAX, INT_MIN + 1, INT_MIN + 1},
        {"whole rows of a source as wide", 0, 1, 6, 2, 0, 2, 6},
        {"whole rows of a source as wide, past the bottom", -1, 3, 8, 5, -1, 0, 6},
        {"a source as wide, shifted sideways", 0, 1, 6, 2, 1, 1, 6},
    };
    for (const BlitCase& c : cases) {
        const Bitmap source = NumberedBitmap(c.sourceWidth, 4);
        Bitmap target = CreateBitmap(6, 5);
        // No source pixel has this colour, since the largest is 0x010017, so a pixel written
        // outside the clipped area is noticed.
        target.pixels.assign(target.pixels.size(), 0xABCDEFu);
        // Worked out before the Blit below, while the target still holds only the fill colour.
        const Bitmap expected = ReferenceCopy(target, c.x, c.y, c.width, c.height, source, c.sourceX, c.sourceY);
        Blit(target, c.x, c.y, c.width, c.height, source, c.sourceX, c.sourceY, RasterOp::Copy);
        EXPECT_EQ(target.pixels, expected.pixels) << c.what;
    }
}

TEST(Raster, CopyFromOrToAnEmptyBitmapDoesNothing) {
    Bitmap target = CreateBitmap(2, 2);
    Blit(target, 0, 0, 2, 2, Bitmap{}, 0, 0, RasterOp::Copy);
    EXPECT_EQ(target.pixels, std::vector<uint32_t>(4, 0u));
    Bitmap empty;
    // The numbered source has no black pixel, so the empty target alone is the reason nothing is
    // written.
    Blit(empty, 0, 0, 2, 2, NumberedBitmap(2, 2), 0, 0, RasterOp::Or);
    EXPECT_TRUE(empty.pixels.empty());
}

TEST(Raster, OrKeepsTheTargetUnderBlackAndMergesBitsElsewhere) {
    Bitmap source = CreateBitmap(3, 1);
    source.pixels = {0x000000u, 0x0000FFu, 0x10F000u};
    Bitmap target = CreateBitmap(4, 1);
    // The third pixel shares bits with its source: 0x0F0F0F | 0x10F000 = 0x1FFF0F. The fourth lies
    // past the width of 3 and must stay 0x777777.
    target.pixels = {0x123456u, 0x00FF00u, 0x0F0F0Fu, 0x777777u};
    Blit(target, 0, 0, 3, 1, source, 0, 0, RasterOp::Or);
    EXPECT_EQ(target.pixels, (std::vector<uint32_t>{0x123456u, 0x00FFFFu, 0x1FFF0Fu, 0x777777u}));
}

// Rows shorter and longer than the blocks the OR works in, ending inside a block and on its edge.
TEST(Raster, OrOfLongRowsMergesEveryPixel) {
    for (int32_t width : {7, 8, 9, 16, 29}) {
        // Source and target rows differ in length, and the copy goes from column 2 to column 1, so
        // neither the row steps nor the starting offsets of the two match.
        const Bitmap source = NumberedBitmap(width + 2, 2);
        Bitmap target = CreateBitmap(width + 3, 2);
        for (size_t i = 0; i < target.pixels.size(); ++i) {
            // One bit per pixel, moving from 0x800000 down to 0x000010 and then starting again, so
            // neighbours differ and merging into the wrong pixel shows.
            target.pixels[i] = 0x800000u >> (i % 20);
        }
        Bitmap expected = target;
        Blit(target, 1, 0, width, 2, source, 2, 0, RasterOp::Or);
        for (int32_t y = 0; y < 2; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                // Only columns 1 to width change; column 0 and the last two columns of each row
                // must come through as they were.
                expected.pixels[static_cast<size_t>(y) * expected.width + x + 1] |= source.At(x + 2, y);
            }
        }
        EXPECT_EQ(target.pixels, expected.pixels) << width;
    }
}

TEST(Raster, OrIsClippedLikeCopy) {
    const Bitmap source = NumberedBitmap(3, 3);
    Bitmap target = CreateBitmap(3, 3);
    // The corner (1, -1) cuts off the source's top row and its right column: target (1, 0)
    // receives source (0, 1).
    Blit(target, 1, -1, 3, 3, source, 0, 0, RasterOp::Or);
    // Over a black target OR gives the same pixels as a copy, so the copy's reference serves here
    // too.
    const Bitmap expected = ReferenceCopy(CreateBitmap(3, 3), 1, -1, 3, 3, source, 0, 0);
    EXPECT_EQ(target.pixels, expected.pixels);
}

TEST(Raster, SetPixelConvertsColorrefAndIgnoresPointsOutside) {
    Bitmap target = CreateBitmap(3, 2);
    SetPixel(target, 2, 1, 0xFF112233u);  // the top byte of a COLORREF is not a colour
    EXPECT_EQ(target.At(2, 1), 0x332211u);
    // Taken after the valid write, so the comparison below also shows that this pixel survives.
    const std::vector<uint32_t> before = target.pixels;
    // Without a check on x, (3, 0) would fall on pixel (0, 1), inside the array but in the wrong
    // row; (0, 2) is the first position past its end.
    const int32_t outside[][2] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}};
    for (const auto& point : outside) {
        SetPixel(target, point[0], point[1], 0xFFFFFFu);
    }
    EXPECT_EQ(target.pixels, before);
}

TEST(Raster, ColorrefConversionsAreInverse) {
    // The fixed pairs pin down the swap of red and blue. The round trips below would also pass if
    // both conversions returned their argument unchanged.
    EXPECT_EQ(PixelFromColorref(0x00CC8844u), 0x4488CCu);
    EXPECT_EQ(ColorrefFromPixel(0x4488CCu), 0x00CC8844u);
    for (uint32_t c : {0u, 0xFFFFFFu, 0x010203u, 0x00FF00u}) {
        EXPECT_EQ(ColorrefFromPixel(PixelFromColorref(c)), c);
    }
}

}  // namespace
