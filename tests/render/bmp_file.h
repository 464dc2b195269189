// 24-bit BMP files for the golden frames: written to keep them, read back to compare.
#pragma once

#include <string>

#include "render/raster.h"

// Writes `bitmap` as an uncompressed 24-bit bottom-up BMP. False when the file cannot be written.
bool WriteBmp24(const std::string& path, const Bitmap& bitmap);

// Reads a BMP file of any kind the skin reader decodes. False, with the reason, when it cannot.
bool ReadBmpFile(const std::string& path, Bitmap* bitmap, std::string* problem);
