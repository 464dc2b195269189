// Text stamped glyph by glyph from the skin's font strip and its optional extension.
#include "render/font.h"

#include <cstring>

#include "render/skin_format.h"

namespace {

constexpr int32_t kCellWidth = 16;
constexpr int32_t kCellHeight = 25;
constexpr int32_t kGlyphAdvance = 13;  // narrower than the cell: neighbours overlap and are ORed together
constexpr int32_t kSpaceAdvance = 10;
constexpr int kNoCell = -1;

// Windows-1251 bytes of the Cyrillic letters in the extension's order.
constexpr unsigned char kFirstCyrillic = 0xC0;  // А; from here to 0xFF (я) in order
constexpr unsigned char kCapitalYo = 0xA8;
constexpr unsigned char kSmallYo = 0xB8;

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

// The extension holds А-я, Ё, ё, then its punctuation (render/skin_format.h).
int ExtensionCell(unsigned char c) {
    if (c >= kFirstCyrillic) {
        return c - kFirstCyrillic;
    }
    if (c == kCapitalYo || c == kSmallYo) {
        return kFontExtensionLetterCells - (c == kCapitalYo ? 2 : 1);
    }
    const char* mark = c != '\0' ? std::strchr(kFontExtensionPunctuation, c) : nullptr;
    return mark != nullptr ? kFontExtensionLetterCells + static_cast<int>(mark - kFontExtensionPunctuation) : kNoCell;
}

// Calls place(pen, c) for each non-space character with the pen where its glyph goes.
template <typename Place>
void WalkPen(int32_t x, const char* text, Place place) {
    int32_t pen = x;
    for (const char* p = text; *p != '\0'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == ' ') {
            pen += kSpaceAdvance;
            continue;
        }
        pen += kGlyphAdvance;
        place(pen, c);
    }
}

}  // namespace

void DrawFontText(Bitmap& target, const Bitmap& font, const Bitmap& extension, int32_t x, int32_t y, const char* text) {
    WalkPen(x, text, [&](int32_t pen, unsigned char c) {
        // A byte no strip has a cell for keeps its place in the line but shows nothing, rather than some other
        // character's picture.
        const int cell = GlyphCell(c);
        const int extensionCell = extension.width > 0 ? ExtensionCell(c) : kNoCell;
        if (cell != kNoCell) {
            Blit(target, pen, y, kCellWidth, kCellHeight, font, kCellWidth * cell, 0, RasterOp::Or);
        } else if (extensionCell != kNoCell) {
            Blit(target, pen, y, kCellWidth, kCellHeight, extension, kCellWidth * extensionCell, 0, RasterOp::Or);
        }
    });
}

PixelRect FontTextBounds(int32_t x, int32_t y, const char* text) {
    int32_t first = 0;
    int32_t last = 0;
    bool any = false;
    WalkPen(x, text, [&](int32_t pen, unsigned char) {
        first = any ? first : pen;
        last = pen;
        any = true;
    });
    return any ? PixelRect{first, y, last - first + kCellWidth, kCellHeight} : PixelRect{0, 0, 0, 0};
}
