// Pen positions and glyph stamping of the bitmap-font text.
#include "render/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "render/skin_format.h"
#include "tests/support/synthetic_skin.h"

namespace {

// The extension's cells mark their top-left pixel with this bit and cell + 1 in the low bits, apart from the
// font's lanes.
constexpr uint32_t kExtensionBit = 0x1000000;
constexpr int32_t kFromExtension = 100;  // a stamp's cell from the extension reads as 100 + its cell

Bitmap FontExtension() {
    Bitmap extension = CreateBitmap(kFontExtensionPicture.minWidth, kFontExtensionPicture.minHeight);
    for (int32_t cell = 0; cell < kFontExtensionCells; ++cell) {
        extension.pixels[16 * static_cast<size_t>(cell)] = kExtensionBit | static_cast<uint32_t>(cell + 1);
    }
    return extension;
}

const Bitmap kNoExtension{};

// The left edges of the glyphs stamped in row y, each with the cell it came from.
std::vector<std::pair<int32_t, int32_t>> Stamps(const Bitmap& target, int32_t y) {
    std::vector<std::pair<int32_t, int32_t>> stamps;
    for (int32_t x = 0; x < target.width; ++x) {
        const uint32_t p = target.At(x, y);
        if ((p & kGlyphBit) != 0) {
            stamps.emplace_back(x, static_cast<int32_t>((p >> 13) & 0x3F) - 1);
        }
        if ((p & kExtensionBit) != 0) {
            stamps.emplace_back(x, kFromExtension + static_cast<int32_t>(p & 0xFF) - 1);
        }
    }
    return stamps;
}

constexpr int32_t kL = 11, kE = 26 + 4, kN = 26 + 13, kOne = 52 + 1, kA = 0, kB = 1, kZero = 52;

TEST(FontText, AdvancesThirteenPerGlyphAndTenPerSpaceBeforeDrawing) {
    const Bitmap font = SyntheticFont();
    Bitmap target = CreateBitmap(120, 70);
    DrawFontText(target, font, kNoExtension, 10, 40, "Len 11");
    const std::vector<std::pair<int32_t, int32_t>> expected = {{23, kL}, {36, kE}, {49, kN}, {72, kOne}, {85, kOne}};
    EXPECT_EQ(Stamps(target, 40), expected);
}

TEST(FontText, OrsTheWholeCellOntoTheTarget) {
    const Bitmap font = SyntheticFont();
    Bitmap target = CreateBitmap(40, 30);
    target.pixels.assign(target.pixels.size(), 0x000001);
    DrawFontText(target, font, kNoExtension, 0, 0, "A");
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
        DrawFontText(target, font, kNoExtension, 0, 0, c.text);
        EXPECT_EQ(Stamps(target, 0), c.stamps) << '"' << c.text << '"';
        int32_t lit = 0;
        for (uint32_t p : target.pixels) {
            lit += p != 0;
        }
        EXPECT_EQ(lit, 2 * static_cast<int32_t>(c.stamps.size())) << '"' << c.text << '"';
    }
}

// Names as the table holds them, in Windows-1251: each drawn with and without the skin's font extension. Without
// it only the font's own cells show; every character keeps its place either way.
TEST(FontText, TheExtensionDrawsCyrillicAndPunctuationTheFontLacks) {
    const Bitmap font = SyntheticFont();
    const Bitmap extension = FontExtension();
    constexpr int32_t kX = kFromExtension;
    struct Case {
        const char* text;
        std::vector<std::pair<int32_t, int32_t>> stamps;  // with the extension
    };
    const Case cases[] = {
        // Иван: И is 0xC8, the eighth letter after А
        {"\xC8\xE2\xE0\xED", {{13, kX + 8}, {26, kX + 34}, {39, kX + 32}, {52, kX + 45}}},
        // Ёжик and ёлка: Ё and ё follow я
        {"\xA8\xE6\xE8\xEA", {{13, kX + 64}, {26, kX + 38}, {39, kX + 40}, {52, kX + 42}}},
        {"\xB8\xFF", {{13, kX + 65}, {26, kX + 63}}},
        // Anna-Мария: Latin from the font, the hyphen and Cyrillic from the extension
        {"Ann-\xCC\xFF", {{13, kA}, {26, 26 + 13}, {39, 26 + 13}, {52, kX + 66}, {65, kX + 12}, {78, kX + 63}}},
        {"O'B", {{13, 14}, {26, kX + 69}, {39, kB}}},
        {"-.,'!?_:#",
         {{13, kX + 66},
          {26, kX + 67},
          {39, kX + 68},
          {52, kX + 69},
          {65, kX + 70},
          {78, kX + 71},
          {91, kX + 72},
          {104, kX + 73},
          {117, kX + 74}}},
        // Bytes no strip covers: Ђ (0x80), the code page's hole 0x98, and '@', '~', '*'
        {"\x80\x98@~*0", {{78, kZero}}},
        {"\xC0 \xDF", {{13, kX + 0}, {36, kX + 31}}},
    };
    for (const Case& c : cases) {
        Bitmap withExtension = CreateBitmap(140, 30);
        DrawFontText(withExtension, font, extension, 0, 0, c.text);
        EXPECT_EQ(Stamps(withExtension, 0), c.stamps) << '"' << c.text << '"';

        Bitmap without = CreateBitmap(140, 30);
        DrawFontText(without, font, kNoExtension, 0, 0, c.text);
        std::vector<std::pair<int32_t, int32_t>> fontOnly = c.stamps;
        fontOnly.erase(std::remove_if(fontOnly.begin(), fontOnly.end(), [](const auto& s) { return s.second >= kX; }),
                       fontOnly.end());
        EXPECT_EQ(Stamps(without, 0), fontOnly) << '"' << c.text << '"';
    }
}

// Every cell of both strips is some character's, the last of each range included: a character drawn alone shows
// exactly its own cell. The extension holds А-Я, а-я, Ё, ё and then its punctuation.
TEST(FontText, EachCharacterShowsItsOwnCell) {
    const Bitmap font = SyntheticFont();
    const Bitmap extension = FontExtension();
    std::string extensionCells;
    for (int c = 0xC0; c <= 0xFF; ++c) {
        extensionCells += static_cast<char>(c);
    }
    extensionCells += "\xA8\xB8-.,'!?_:#";
    const std::pair<std::string, int32_t> strips[] = {{kFontCellCharacters, 0}, {extensionCells, kFromExtension}};
    for (const auto& [characters, firstStamp] : strips) {
        for (size_t cell = 0; cell < characters.size(); ++cell) {
            const char text[] = {characters[cell], '\0'};
            Bitmap target = CreateBitmap(40, 30);
            DrawFontText(target, font, extension, 0, 0, text);
            const std::vector<std::pair<int32_t, int32_t>> expected = {{13, firstStamp + static_cast<int32_t>(cell)}};
            EXPECT_EQ(Stamps(target, 0), expected) << "byte 0x" << std::hex << (characters[cell] & 0xFF);
        }
    }
}

TEST(FontText, TextRunningOffTheTargetIsClipped) {
    const Bitmap font = SyntheticFont();
    Bitmap target = CreateBitmap(30, 20);
    DrawFontText(target, font, kNoExtension, -13, -5, "AB0123456789");
    DrawFontText(target, font, kNoExtension, 2000000000, 0, "AB");
    EXPECT_EQ(target.At(0, 0), 0u);  // the 'A' cell's top row lies above the target
    EXPECT_EQ(target.At(15, 19), kGlyphCornerBit);
}

}  // namespace
