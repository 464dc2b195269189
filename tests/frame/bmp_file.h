// 24-bit BMP files for the golden frames: written to keep them, read back to compare.
#pragma once

#include <string>

#include "render/raster.h"

// Writes `bitmap` as an uncompressed 24-bit bottom-up BMP. False when the file cannot be written.
bool WriteBmp24(const std::string& path, const Bitmap& bitmap);

// Reads an uncompressed 24-bit BMP (bottom-up or top-down). On failure leaves `bitmap` as it was and says why.
bool ReadBmp24(const std::string& path, Bitmap* bitmap, std::string* problem);
