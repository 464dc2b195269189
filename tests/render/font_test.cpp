// Pen positions and glyph stamping of the bitmap-font text.
#include "render/font.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/render/synthetic_skin.h"

namespace {

// The left edges of the glyphs stamped in row y, each with the cell it came from.
std::vector<std::pair<int32_t, int32_t>> Stamps(const Bitmap& target, int32_t y) {
    std::vector<std::pair<int32_t, int32_t>> stamps;
    for (int32_t x = 0; x < target.width; ++x) {
        const uint32_t p = target.At(x, y);
        if ((p & kGlyphBit) != 0) {
            stamps.emplace_back(x, static_cast<int32_t>((p >> 13) & 0x3F) - 1);
        }
    }
    return stamps;
}

constexpr int32_t kL = 11, kE = 26 + 4, kN = 26 + 13, kOne = 52 + 1, kA = 0, kB = 1, kZero = 52;

TEST(FontText, AdvancesThirteenPerGlyphAndTenPerSpaceBeforeDrawing) {
    const Bitmap font = SyntheticFont();
    Bitmap target = CreateBitmap(120, 70);
    DrawFontText(target, font, 10, 40, "Len 11");
    const std::vector<std::pair<int32_t, int32_t>> expected = {{23, kL}, {36, kE}, {49, kN}, {72, kOne}, {85, kOne}};
    EXPECT_EQ(Stamps(target, 40), expected);
}

TEST(FontText, OrsTheWholeCellOntoTheTarget) {
    const Bitmap font = SyntheticFont();
    Bitmap target = CreateBitmap(40, 30);
    target.pixels.assign(target.pixels.size(), 0x000001);
    DrawFontText(target, font, 0, 0, "A");
    EXPECT_EQ(target.At(13, 0), kGlyphBit | 1u << 13 | 1u);
    EXPECT_EQ(target.At(28, 24), kGlyphCornerBit | 1u);
    // Black font pixels leave the target as it was.
    EXPECT_EQ(target.At(14, 0), 1u);
    EXPECT_EQ(target.At(12, 0), 1u);
}

TEST(FontText, BytesWithoutACellAdvanceButDrawNothing) {
    const Bitmap font = SyntheticFont();
    struct Case {
        const char* text;
        std::vector<std::pair<int32_t, int32_t>> stamps;
    };
    const Case cases[] = {
        {"A-B", {{13, kA}, {39, kB}}},
        // Before any letter or digit, too.
        {"-0", {{26, kZero}}},
        // Cyrillic bytes of code page 1251 (0xC0, 0xFF).
        {"\300\377B", {{39, kB}}},
        {"A!?.", {{13, kA}}},
        {"", {}},
        {"  B", {{33, kB}}},
    };
    for (const Case& c : cases) {
        Bitmap target = CreateBitmap(80, 30);
        DrawFontText(target, font, 0, 0, c.text);
        EXPECT_EQ(Stamps(target, 0), c.stamps) << '"' << c.text << '"';
        int32_t lit = 0;
        for (uint32_t p : target.pixels) {
            lit += p != 0;
        }
        EXPECT_EQ(lit, 2 * static_cast<int32_t>(c.stamps.size())) << '"' << c.text << '"';
    }
}

TEST(FontText, TextRunningOffTheTargetIsClipped) {
    const Bitmap font = SyntheticFont();
    Bitmap target = CreateBitmap(30, 20);
    DrawFontText(target, font, -13, -5, "AB0123456789");
    DrawFontText(target, font, 2000000000, 0, "AB");
    EXPECT_EQ(target.At(0, 0), 0u);  // the 'A' cell's top row lies above the target
    EXPECT_EQ(target.At(15, 19), kGlyphCornerBit);
}

}  // namespace
