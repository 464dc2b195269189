// The synthetic skin's pictures and the readers that decode frames composed from it.
#include "tests/support/synthetic_skin.h"

namespace {

constexpr int kCellWidth = 16;
// One cell for each character of kFontCellCharacters: 26 capitals, 26 small letters and 10 digits,
// which makes the font 992 pixels wide.
constexpr int kCellCount = 62;

Bitmap Filled(int32_t width, int32_t height, uint32_t pixel) {
    Bitmap bitmap = CreateBitmap(width, height);
    bitmap.pixels.assign(bitmap.pixels.size(), pixel);
    return bitmap;
}

// Rows follow one another from the top; the position is not checked and must lie inside the
// bitmap.
void Put(Bitmap& bitmap, int32_t x, int32_t y, uint32_t pixel) {
    bitmap.pixels[static_cast<size_t>(y) * bitmap.width + x] = pixel;
}

Bitmap SyntheticControls() {
    Bitmap controls = CreateBitmap(199, 332);
    for (int32_t y = 0; y < controls.height; ++y) {
        for (int32_t x = 0; x < controls.width; ++x) {
            // Rows are stored from one, so that zero can mean no control: row 40 is stored as 41,
            // and ControlRowAt takes the one off again, giving -1 where there is none.
            Put(controls, x, y, static_cast<uint32_t>(y + 1));
        }
    }
    return controls;
}

Bitmap SyntheticItems() {
    Bitmap items = CreateBitmap(290, 30);
    for (int32_t y = 0; y < items.height; ++y) {
        for (int32_t x = 0; x < items.width; ++x) {
            // Ten items of 29 pixels each, numbered from one above bit 9: x = 58 stores 3, which
            // ItemKindAt reads back as kind 2.
            Put(items, x, y, kItemBit | static_cast<uint32_t>(x / 29 + 1) << 9);
        }
    }
    return items;
}

}  // namespace

// The order is that of the font's cells, as ReadText turns a cell number straight into an index
// here.
const char kFontCellCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

Bitmap SyntheticFont() {
    Bitmap font = CreateBitmap(kCellWidth * kCellCount, 25);
    for (int cell = 0; cell < kCellCount; ++cell) {
        // A single marked pixel at the cell's top left carries its number from one, so 'C' stores
        // 3; 62 fits the six bits ReadText reads.
        Put(font, kCellWidth * cell, 0, kGlyphBit | static_cast<uint32_t>(cell + 1) << 13);
        Put(font, kCellWidth * cell + 15, 24, kGlyphCornerBit);
    }
    return font;
}

SkinAssets SyntheticSkin() {
    SkinAssets skin;
    skin.background = Filled(590, 290, kBackgroundBit);
    skin.controls = SyntheticControls();
    skin.deadScreen = Filled(267, 261, kDeadScreenBit);
    skin.font = SyntheticFont();
    skin.items = SyntheticItems();
    for (int i = 0; i < 6; ++i) {
        skin.colors[i] = kSnakeColors[i];
    }
    return skin;
}

int32_t ControlRowAt(const Bitmap& frame, int32_t x, int32_t y) {
    return static_cast<int32_t>(frame.At(x, y) & kControlRowMask) - 1;
}

int32_t ItemKindAt(const Bitmap& frame, int32_t x, int32_t y) {
    const uint32_t p = frame.At(x, y);
    return (p & kItemBit) != 0 ? static_cast<int32_t>((p >> 9) & 0xF) - 1 : -1;
}

// Looks for glyph markers along row y, so y must be the top of the text. Each gap is 13 for a
// glyph plus 10 for a space: a gap of 36 leaves 23, read as one space and one blank glyph, "?".
// Spaces come out before blanks whatever their real order, and what follows the last marker is not
// reported.
std::string ReadText(const Bitmap& frame, int32_t x, int32_t y, int32_t xEnd) {
    std::string text;
    int32_t pen = x;
    for (int32_t column = x + 1; column < xEnd && column < frame.width; ++column) {
        const uint32_t p = frame.At(column, y);
        if ((p & kGlyphBit) == 0) {
            continue;
        }
        // 10 and 13 share no factor, so a gap below 130 pixels splits into spaces and blank glyphs in one way.
        int32_t blanks = 0;
        const int32_t extra = column - pen - 13;
        // Adds blank glyphs until the rest divides by 10 or is used up: a remainder of 5
        // overshoots to 13 and becomes '#'.
        while (blanks * 13 < extra && (extra - blanks * 13) % 10 != 0) {
            ++blanks;
        }
        if (extra < 0 || blanks * 13 > extra) {
            text += '#';  // no pen could have got here
        } else {
            text.append((extra - blanks * 13) / 10, ' ');
            text.append(blanks, '?');
            text += kFontCellCharacters[((p >> 13) & 0x3F) - 1];
        }
        pen = column;
    }
    return text;
}
