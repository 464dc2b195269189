// BMP files for the golden frames: a minimal 24-bit writer, and the skin reader's DIB decoder to read them.
#include "tests/render/bmp_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "render/dib.h"
#include "render/problem.h"

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

int32_t RowBytes(int32_t width) {
    return (3 * width + 3) / 4 * 4;
}

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

}  // namespace

bool WriteBmp24(const std::string& path, const Bitmap& bitmap) {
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
    PutLe(out, 1, 2);   // planes
    PutLe(out, 24, 2);  // bits per pixel
    for (int i = 0; i < 6; ++i) {
        PutLe(out, 0, 4);  // no compression, default size, resolution and palette
    }
    for (int32_t y = bitmap.height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < bitmap.width; ++x) {
            PutLe(out, bitmap.At(x, y), 3);  // blue, green, red
        }
        out.resize(out.size() + static_cast<size_t>(RowBytes(bitmap.width) - 3 * bitmap.width), 0);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

bool ReadBmpFile(const std::string& path, Bitmap* bitmap, std::string* problem) {
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        return Refuse(problem, "cannot open " + path);
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < kFileHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') {
        return Refuse(problem, path + " is not a BMP file");
    }
    // After its file header a BMP file holds a DIB exactly as a bitmap resource does.
    const ByteView dib{bytes.data() + kFileHeaderSize, bytes.size() - kFileHeaderSize};
    std::string why;
    if (!DecodeDib(dib, bitmap, &why)) {
        return Refuse(problem, path + ": " + why);
    }
    return true;
}
