// The skin in use: five pictures, an optional font extension and six snake colours, read from a resource-only PE
// file as data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "render/raster.h"

struct SkinAssets {
    Bitmap background;     // "BACKGRND": the window picture; its size is the window's
    Bitmap controls;       // "CONTROLS": the menu buttons and the score panel
    Bitmap deadScreen;     // "DEADSCRN": the game-over picture
    Bitmap font;           // "FONT": 62 glyph cells of 16 x 25
    Bitmap items;          // "ITEMS": ten food pictures of 29 x 30
    Bitmap fontExtension;  // "FONTEXT", optional: Cyrillic letters and punctuation; empty when the skin has none
    Colorref colors[6];    // "COLORS": body segment i is drawn in colors[i mod 6]
};

extern SkinAssets skinAssets;

// Why a skin was refused, in a form the game can put into its own words; `problem` says it in plain English.
enum class SkinFaultKind { NoFile, Unreadable, NotASkin, PictureMissing, PictureDamaged, ColorsMissing, ColorsDamaged };
struct SkinFault {
    SkinFaultKind kind = SkinFaultKind::NotASkin;
    std::string part;  // the picture's resource name, for the picture faults
};

// Reads the skin file at `path` as data (no code of it ever runs). On success fills `skin` whole and returns true;
// otherwise leaves `skin` untouched and says why in `problem` (and, when given, `fault`).
bool ReadSkinFile(const std::string& path, SkinAssets* skin, std::string* problem, SkinFault* fault = nullptr);

// The same for a skin file already read into memory.
bool ReadSkinData(const uint8_t* data, size_t size, SkinAssets* skin, std::string* problem, SkinFault* fault = nullptr);

// Shutdown: drops the pictures; the colours stay.
void FreeSkinBitmaps();
