// Text stamped from the skin's font strip.
#pragma once

#include <cstdint>

#include "render/raster.h"

// Draws a NUL-terminated byte string with the pen at (x, y), the top edge of the glyphs at y. Each glyph
// advances the pen by 13 before it is ORed on; a space advances by 10 and draws nothing.
void DrawFontText(Bitmap& target, const Bitmap& font, int32_t x, int32_t y, const char* text);
