// Paints a one-colour 24-bit bitmap file of a given size: the pictures of the shell tests' skins.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Turns a width, a height and a hexadecimal colour from the command line into an uncompressed
// bitmap file. The whole file is built in memory, headers first and then the padded rows, with
// each number appended low byte first, and is written out in one go. Bad arguments end with 2 and
// a failed write with 1, so a build step can tell that no picture was made.
void PutLittleEndian(std::vector<unsigned char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

// A bottom-up BITMAPINFOHEADER file; each row padded to four bytes.
std::vector<unsigned char> OneColourBitmap(uint32_t width, uint32_t height, uint32_t rgb) {
    // Rounds the row up to a multiple of four: 590 pixels take 1770 bytes, and (1770 + 3) / 4 * 4
    // gives 1772.
    const uint32_t rowSize = (width * 3 + 3) / 4 * 4;
    const uint32_t headersSize = 14 + 40;
    std::vector<unsigned char> file = {'B', 'M'};
    PutLittleEndian(file, headersSize + rowSize * height, 4);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, headersSize, 4);
    PutLittleEndian(file, 40, 4);
    PutLittleEndian(file, width, 4);
    PutLittleEndian(file, height, 4);
    PutLittleEndian(file, 1, 2);   // planes
    PutLittleEndian(file, 24, 2);  // bits per pixel
    // Six zero fields of 4 bytes complete the 40-byte header, whose fields so far take 4 + 4 + 4 +
    // 2 + 2 = 16.
    for (int i = 0; i < 6; ++i) {
        PutLittleEndian(file, 0, 4);  // no compression, sizes and palette left open
    }
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // Low byte first turns RRGGBB into the file's order: 112233 is stored as 33 22 11.
            PutLittleEndian(file, rgb, 3);  // blue, green, red
        }
        for (uint32_t pad = width * 3; pad < rowSize; ++pad) {
            file.push_back(0);
        }
    }
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT RRGGBB OUTPUT.bmp\n", argv[0]);
        return 2;
    }
    const auto width = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
    const auto height = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
    const auto rgb = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 16));
    // Text without digits parses as 0 and is refused here too. The upper limit keeps the file
    // size, about 50 million bytes at most, well within its 32-bit field.
    if (width == 0 || height == 0 || width > 4096 || height > 4096) {
        std::fprintf(stderr, "%s: a size of 1 to 4096 pixels each way is needed\n", argv[0]);
        return 2;
    }
    const std::vector<unsigned char> bitmap = OneColourBitmap(width, height, rgb);
    std::ofstream out(argv[4], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bitmap.data()), static_cast<std::streamsize>(bitmap.size()));
    // A file that could not be opened also ends here, because writing to it fails.
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[4]);
        return 1;
    }
    return 0;
}
