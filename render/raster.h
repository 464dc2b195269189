// Portable software raster: 32-bit bitmaps and the two copy operations and pixel writes the game draws with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A Windows COLORREF: 0x00BBGGRR.
using Colorref = uint32_t;

// Pixels are 0x00RRGGBB words, row-major and top-down; this is the memory layout both cairo's RGB24
// surfaces and a top-down 32-bit Windows DIB use, so a platform presents the buffer without converting.
struct Bitmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A rectangle of a bitmap, in its pixels.
struct PixelRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;

    bool operator==(const PixelRect& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool Intersects(const PixelRect& other) const {
        return !IsEmpty() && !other.IsEmpty() && x < other.x + other.width && other.x < x + width &&
               y < other.y + other.height && other.y < y + height;
    }
};

// The part of `rect`, or of the rectangle from (left, top) up to but excluding (right, bottom), that lies inside the
// bitmap.
PixelRect ClipToBitmap(const PixelRect& rect, const Bitmap& bitmap);
PixelRect ClipToBitmap(int64_t left, int64_t top, int64_t right, int64_t bottom, const Bitmap& bitmap);

enum class RasterOp {
    Copy,  // opaque copy
    Or,    // source ORed onto the target: black source pixels leave the target as it was
};

// A black bitmap of the given size (empty when either side is not positive).
Bitmap CreateBitmap(int32_t width, int32_t height);

// Copies the width x height block at (sourceX, sourceY) of source to (x, y) of target. Like the real drawing
// call it is clipped: only the part that lies inside both bitmaps is touched.
void Blit(Bitmap& target, int32_t x, int32_t y, int32_t width, int32_t height, const Bitmap& source, int32_t sourceX,
          int32_t sourceY, RasterOp op);

// Writes one pixel in a COLORREF colour; a pixel outside the bitmap is ignored.
void SetPixel(Bitmap& target, int32_t x, int32_t y, Colorref colour);

// Conversions between the raster's pixel words and COLORREF values.
constexpr uint32_t PixelFromColorref(Colorref c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr Colorref ColorrefFromPixel(uint32_t p) {
    return PixelFromColorref(p);
}
