// A minimal 24-bit BMP writer and reader: the golden frames need nothing more.
#include "bmp_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

// Rounds the three bytes per pixel up to a multiple of four, as BMP rows require: width 5 has 15
// bytes and gives 16, width 4 has 12 and stays 12.
int32_t RowBytes(int32_t width) {
    return (3 * width + 3) / 4 * 4;
}

// Writes the low byte first and drops what lies above `bytes`: 0x00RRGGBB with 3 bytes goes out as
// BB, GG, RR.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Has no bounds check of its own: ReadBmp24 compares the file's size with the headers and the
// pixel rows before reading either.
uint32_t GetLe(const std::vector<uint8_t>& in, size_t offset, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(in[offset + i]) << (8 * i);
    return value;
}

bool Fail(std::string* problem, const std::string& why) {
    *problem = why;
    return false;
}

}  // namespace

bool WriteBmp24(const std::string& path, const Bitmap& bitmap) {
    // Counts the row padding: a 1x1 picture takes 4 bytes here, which makes a 58-byte file.
    const uint32_t imageSize = static_cast<uint32_t>(RowBytes(bitmap.width)) * bitmap.height;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    PutLe(out, kFileHeaderSize + kInfoHeaderSize + imageSize, 4);
    PutLe(out, 0, 4);
    PutLe(out, kFileHeaderSize + kInfoHeaderSize, 4);
    PutLe(out, kInfoHeaderSize, 4);
    PutLe(out, static_cast<uint32_t>(bitmap.width), 4);
    PutLe(out, static_cast<uint32_t>(bitmap.height), 4);
    PutLe(out, 1, 2);                              // planes
    PutLe(out, 24, 2);                             // bits per pixel
    for (int i = 0; i < 6; ++i) PutLe(out, 0, 4);  // no compression, default size, resolution and palette
    // The positive height in the header means bottom-up rows, so the last row is written first.
    for (int32_t y = bitmap.height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < bitmap.width; ++x) PutLe(out, bitmap.At(x, y), 3);  // blue, green, red
        // Pads the row with zeros to its full length, one byte for width 5.
        out.resize(out.size() + RowBytes(bitmap.width) - 3 * bitmap.width, 0);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

bool ReadBmp24(const std::string& path, Bitmap* bitmap, std::string* problem) {
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) return Fail(problem, "cannot open " + path);
    const std::vector<uint8_t> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The size is tested first, which keeps the signature and the header fields below inside the
    // data.
    if (in.size() < kFileHeaderSize + kInfoHeaderSize || in[0] != 'B' || in[1] != 'M') {
        return Fail(problem, path + " is not a BMP file");
    }
    const uint32_t dataOffset = GetLe(in, 10, 4);
    const int32_t width = static_cast<int32_t>(GetLe(in, 18, 4));
    const int32_t signedHeight = static_cast<int32_t>(GetLe(in, 22, 4));
    // A longer info header is accepted, since the pixels are found through dataOffset and not by a
    // fixed position.
    if (GetLe(in, 14, 4) < kInfoHeaderSize || GetLe(in, 28, 2) != 24 || GetLe(in, 30, 4) != 0) {
        return Fail(problem, path + " is not an uncompressed 24-bit BMP");
    }
    const bool topDown = signedHeight < 0;
    // Widened before the sign changes, because the lowest 32-bit value has no positive counterpart
    // in 32 bits.
    const int64_t height = topDown ? -static_cast<int64_t>(signedHeight) : signedHeight;
    // The limit of 16384 a side is tested before RowBytes is called, so its 32-bit arithmetic
    // cannot overflow.
    if (width <= 0 || height <= 0 || width > 1 << 14 || height > 1 << 14 ||
        dataOffset + static_cast<uint64_t>(RowBytes(width)) * height > in.size()) {
        return Fail(problem, path + " has an impossible size or is cut short");
    }
    Bitmap result = CreateBitmap(width, static_cast<int32_t>(height));
    for (int32_t y = 0; y < result.height; ++y) {
        // In a bottom-up file of height 3, picture row 0 is file row 2.
        const int32_t fileRow = topDown ? y : result.height - 1 - y;
        const size_t rowStart = dataOffset + static_cast<size_t>(fileRow) * RowBytes(width);
        for (int32_t x = 0; x < width; ++x) {
            result.pixels[static_cast<size_t>(y) * width + x] = GetLe(in, rowStart + 3 * static_cast<size_t>(x), 3);
        }
    }
    *bitmap = std::move(result);
    return true;
}
