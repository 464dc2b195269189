// Test pictures and their encodings as DIBs and BMP files, written independently of the decoder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/raster.h"

enum class DibFormat { Indexed1, Indexed4, Indexed8, Rle4, Rle8, Rgb16, Bitfields565, Rgb24, Rgb32, V5Bitfields32 };

// A picture of stripes and blocks in the first `colorCount` (at most 8) of black, white and the six full-strength
// primaries and mixes: colours every format above holds exactly.
Bitmap PatternPicture(int32_t width, int32_t height, int colorCount);

// The picture as bitmap resource data. Indexed formats take their colour table from the picture's colours.
std::vector<uint8_t> EncodeDib(const Bitmap& picture, DibFormat format, bool topDown = false);

// A .bmp file: the 14-byte file header, then the DIB.
std::vector<uint8_t> BmpFile(const std::vector<uint8_t>& dib);

// Little-endian appends, for building headers by hand.
void PutU16(std::vector<uint8_t>& bytes, uint16_t value);
void PutU32(std::vector<uint8_t>& bytes, uint32_t value);

// A 40-byte BITMAPINFOHEADER.
std::vector<uint8_t> InfoHeader(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression,
                                uint32_t colorsUsed = 0, uint32_t headerSize = 40);

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
