// A skin built in code whose every picture marks its pixels with its own bits, and readers that decode a frame.
#pragma once

#include <cstdint>
#include <string>

#include "render/raster.h"
#include "render/skin.h"

// Pixel lanes: each picture writes bits that no other picture uses, so a composed pixel tells what lies there.
constexpr uint32_t kBackgroundBit = 0x400000;   // every background pixel
constexpr uint32_t kDeadScreenBit = 0x800000;   // every game-over pixel
constexpr uint32_t kItemBit = 0x200000;         // every food pixel; bits 9-12 hold kind + 1
constexpr uint32_t kGlyphBit = 0x100000;        // a glyph cell's top-left pixel; bits 13-18 hold cell + 1
constexpr uint32_t kGlyphCornerBit = 0x080000;  // a glyph cell's bottom-right pixel
// Controls pixels hold their source row + 1 in bits 0-8, so a drawn button tells which row it came from.
constexpr uint32_t kControlRowMask = 0x1FF;

// Pure blues: as pixels they use only the low byte, so they cannot pass for a glyph, food or the game-over picture.
constexpr Colorref kSnakeColors[6] = {0xF10000, 0xF20000, 0xF30000, 0xF40000, 0xF50000, 0xF60000};

// The character of each font cell, in the cells' order.
extern const char kFontCellCharacters[];

Bitmap SyntheticFont();
SkinAssets SyntheticSkin();

// The source row of the controls strip drawn at (x, y), or -1 when no controls pixel is there.
int32_t ControlRowAt(const Bitmap& frame, int32_t x, int32_t y);
// The food kind drawn at (x, y), or -1.
int32_t ItemKindAt(const Bitmap& frame, int32_t x, int32_t y);

// Reads the glyphs stamped in row y whose left edges lie in [x + 13, xEnd), as the text that put them there
// with the pen at x. A longer gap than one glyph's reads as spaces (10 pixels each) followed by '?'s (13 pixels
// each, glyphs without a picture).
std::string ReadText(const Bitmap& frame, int32_t x, int32_t y, int32_t xEnd);
