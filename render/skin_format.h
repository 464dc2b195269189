// What a skin file holds: the names of its pictures with the least size the layout needs, and its colour table.
#pragma once

#include <cstddef>
#include <cstdint>

struct SkinPictureFormat {
    const char* resourceName;  // of type bitmap
    int32_t minWidth;
    int32_t minHeight;
};

// In the order the pictures are loaded. The background must hold everything drawn onto it: the score panel
// ends at x 491 and the game-over picture at y 275.
constexpr SkinPictureFormat kSkinPictures[] = {
    {"BACKGRND", 491, 275},  // the window
    {"CONTROLS", 199, 332},  // the menu buttons and the score panels, one column
    {"DEADSCRN", 267, 261},  // the game-over picture
    {"FONT", 992, 25},       // 62 glyphs of 16 x 25
    {"ITEMS", 290, 30},      // ten food pictures of 29 x 30
};

// The optional font extension: cells of the font's size for the Windows-1251 characters the font lacks. Cell n
// lies at x 16n: n 0-63 for the bytes 0xC0-0xFF (А-я), 64 for 0xA8 (Ё), 65 for 0xB8 (ё), then one cell for each
// character of kFontExtensionPunctuation, in its order. A skin without it draws as before.
constexpr char kFontExtensionPunctuation[] = "-.,'!?_:#";
constexpr int32_t kFontExtensionLetterCells = 66;
constexpr int32_t kFontExtensionCells = kFontExtensionLetterCells + sizeof kFontExtensionPunctuation - 1;
constexpr SkinPictureFormat kFontExtensionPicture = {"FONTEXT", 16 * kFontExtensionCells, 25};

// A skin is a few hundred kilobytes; anything far larger is not one, and is not read into memory.
constexpr size_t kMostSkinFileBytes = size_t{64} << 20;

constexpr const char* kSkinColorsType = "BINARY";
constexpr const char* kSkinColorsName = "COLORS";
constexpr size_t kSkinColorCount = 6;
constexpr size_t kSkinColorsSize = kSkinColorCount * 4;  // little-endian COLORREFs
