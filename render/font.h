// Text stamped from the skin's font strip and its optional extension.
#pragma once

#include <cstdint>

#include "render/raster.h"

// Draws a NUL-terminated Windows-1251 string with the pen at (x, y), the top edge of the glyphs at y. Each glyph
// advances the pen by 13 before it is ORed on, from the font or, for the characters it lacks, from the extension
// (which may be empty); a space advances by 10 and draws nothing.
void DrawFontText(Bitmap& target, const Bitmap& font, const Bitmap& extension, int32_t x, int32_t y, const char* text);

// The rectangle that holds every glyph DrawFontText draws for `text` at (x, y); empty when it draws none.
PixelRect FontTextBounds(int32_t x, int32_t y, const char* text);
