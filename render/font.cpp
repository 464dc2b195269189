// Text stamped glyph by glyph from the skin's font strip.
#include "render/font.h"

namespace {

constexpr int32_t kCellWidth = 16;
constexpr int32_t kCellHeight = 25;
constexpr int32_t kGlyphAdvance = 13;  // narrower than the cell: neighbours overlap and are ORed together
constexpr int32_t kSpaceAdvance = 10;
constexpr int kNoCell = -1;

// The strip holds 'A'-'Z', then 'a'-'z', then '0'-'9'.
int GlyphCell(unsigned char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    return kNoCell;
}

}  // namespace

void DrawFontText(Bitmap& target, const Bitmap& font, int32_t x, int32_t y, const char* text) {
    int32_t pen = x;
    for (const char* p = text; *p != '\0'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == ' ') {
            pen += kSpaceAdvance;
            continue;
        }
        pen += kGlyphAdvance;
        // A byte the strip has no cell for (punctuation, Cyrillic) keeps its place in the line but shows nothing,
        // rather than some other character's picture.
        const int cell = GlyphCell(c);
        if (cell != kNoCell) {
            Blit(target, pen, y, kCellWidth, kCellHeight, font, kCellWidth * cell, 0, RasterOp::Or);
        }
    }
}
