// Decoding a device-independent bitmap as a bitmap resource holds it (header, colour table, pixels) into a Bitmap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "render/byte_view.h"
#include "render/raster.h"

// Larger pictures are refused, so that a few bytes of compressed data cannot demand gigabytes.
constexpr int32_t kMaxDibSide = 16384;
constexpr int64_t kMaxDibPixels = 1 << 24;

enum DibCompression : uint32_t {
    DibRgb = 0,
    DibRle8 = 1,
    DibRle4 = 2,
    DibBitfields = 3,
};

struct DibLayout {
    uint32_t headerSize = 0;
    int32_t width = 0;
    int32_t height = 0;  // always positive; see topDown
    bool topDown = false;
    uint16_t bitCount = 0;
    uint32_t compression = DibRgb;
    uint32_t masks[3] = {};  // red, green, blue, for 16 and 32 bits per pixel
    size_t paletteOffset = 0;
    size_t paletteEntrySize = 4;  // 3 in the old core format
    size_t paletteEntries = 0;    // as many as the file holds, which for 16 bits and more are unused
    size_t pixelOffset = 0;       // where the pixels start: after the header, the masks and the colour table
};

// Reads and checks the header, masks and colour table, without the pixels.
bool ReadDibLayout(ByteView dib, DibLayout* layout, std::string* problem);

// Decodes the whole picture; false with the reason when it is malformed or of a kind not supported.
bool DecodeDib(ByteView dib, Bitmap* picture, std::string* problem);
