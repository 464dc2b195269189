// The raster's copy and pixel operations, clipped like the drawing calls they stand in for.
#include "render/raster.h"

#include <algorithm>
#include <cstring>

namespace {

// Four pixels at a time through a local block, which the compiler turns into one vector OR; a plain loop stays one
// pixel at a time, since the compiler cannot rule out that the target overlaps the source, and a block of eight it
// also kept on the stack, a store more per pixel.
void OrSpan(uint32_t* out, const uint32_t* in, size_t count) {
    constexpr size_t kBlock = 4;
    size_t i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        uint32_t block[kBlock];
        std::memcpy(block, in + i, sizeof block);
        for (size_t j = 0; j < kBlock; ++j) {
            block[j] |= out[i + j];
        }
        std::memcpy(out + i, block, sizeof block);
    }
    for (; i < count; ++i) {
        out[i] |= in[i];
    }
}

}  // namespace

Bitmap CreateBitmap(int32_t width, int32_t height) {
    Bitmap bitmap;
    if (width <= 0 || height <= 0) {
        return bitmap;
    }
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.assign(static_cast<size_t>(width) * height, 0u);
    return bitmap;
}

PixelRect ClipToBitmap(const PixelRect& rect, const Bitmap& bitmap) {
    // In 64 bits, so that a far-off rectangle cannot overflow.
    return ClipToBitmap(rect.x, rect.y, static_cast<int64_t>(rect.x) + rect.width,
                        static_cast<int64_t>(rect.y) + rect.height, bitmap);
}

PixelRect ClipToBitmap(int64_t left, int64_t top, int64_t right, int64_t bottom, const Bitmap& bitmap) {
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, bitmap.width);
    bottom = std::min<int64_t>(bottom, bitmap.height);
    if (left >= right || top >= bottom) {
        return {0, 0, 0, 0};
    }
    return {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
            static_cast<int32_t>(bottom - top)};
}

void Blit(Bitmap& target, int32_t x, int32_t y, int32_t width, int32_t height, const Bitmap& source, int32_t sourceX,
          int32_t sourceY, RasterOp op) {
    // Clip in 64 bits so that extreme coordinates cannot overflow.
    int64_t left = std::max<int64_t>({0, x, static_cast<int64_t>(x) - sourceX});
    int64_t top = std::max<int64_t>({0, y, static_cast<int64_t>(y) - sourceY});
    int64_t right = std::min<int64_t>(
        {target.width, static_cast<int64_t>(x) + width, static_cast<int64_t>(x) - sourceX + source.width});
    int64_t bottom = std::min<int64_t>(
        {target.height, static_cast<int64_t>(y) + height, static_cast<int64_t>(y) - sourceY + source.height});
    if (left >= right || top >= bottom) {
        return;
    }

    const int64_t dx = static_cast<int64_t>(sourceX) - x;
    const int64_t dy = static_cast<int64_t>(sourceY) - y;
    // Whole rows of bitmaps of one width lie end to end: one copy, as for a whole frame's background.
    if (op == RasterOp::Copy && left == 0 && right == target.width && source.width == target.width && dx == 0) {
        std::memcpy(&target.pixels[static_cast<size_t>(top * target.width)],
                    &source.pixels[static_cast<size_t>((top + dy) * source.width)],
                    static_cast<size_t>((bottom - top) * target.width) * sizeof(uint32_t));
        return;
    }
    for (int64_t row = top; row < bottom; ++row) {
        uint32_t* out = &target.pixels[static_cast<size_t>(row * target.width + left)];
        const uint32_t* in = &source.pixels[static_cast<size_t>((row + dy) * source.width + left + dx)];
        const auto n = static_cast<size_t>(right - left);
        if (op == RasterOp::Copy) {
            std::memcpy(out, in, n * sizeof(uint32_t));
        } else {
            OrSpan(out, in, n);
        }
    }
}

void SetPixel(Bitmap& target, int32_t x, int32_t y, Colorref colour) {
    if (x < 0 || y < 0 || x >= target.width || y >= target.height) {
        return;
    }
    target.pixels[static_cast<size_t>(y) * target.width + x] = PixelFromColorref(colour);
}
