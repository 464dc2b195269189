// Making a skin file from its picture files and its colours file.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "render/raster.h"
#include "render/skin_format.h"

// The picture files in the order of kSkinPictures, the optional font extension (none when empty) and the colours
// file.
struct SkinSources {
    std::string pictures[std::size(kSkinPictures)];
    std::string fontExtension;
    std::string colors;
};

// Six "#RRGGBB" lines as COLORREFs; blank lines and lines starting with ';' do not count.
bool ParseColors(const std::string& text, Colorref* colors, std::string* problem);

// The bitmap resource data (the DIB without the file header) of a .bmp file, checked to decode.
bool DibFromBmpFile(const std::vector<uint8_t>& file, std::vector<uint8_t>* dib, std::string* problem);

// Reads, checks and packs every source; a problem names the file it is about.
bool MakeSkin(const SkinSources& sources, std::vector<uint8_t>* dll, std::string* problem);

// Writes to a temporary file beside `path`, then renames it, so that `path` is never left half-written.
bool WriteFileWhole(const std::string& path, const std::vector<uint8_t>& bytes, std::string* problem);
