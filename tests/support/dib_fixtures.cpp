// Encoders for the test pictures: colour tables, packed indexes, run lengths and bit masks.
#include "tests/support/dib_fixtures.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace {

// Builds DIB bytes from a picture in the order a decoder reads them: header, masks or colour
// table, then rows. EncodeDib drives this: InfoFor picks the header's numbers, PaletteOf collects
// the colours, and PutRow or PutRleRow appends each row, except for the V5 format, whose pixels it
// packs itself. Indexes are positions in that same palette, so table and rows must come from one
// picture. BmpFile reads the finished header back to work out where the pixels start.
constexpr uint32_t kPatternColors[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF};

// Lists each colour once, in order of first appearance. The list is not cut to the format's size,
// so the picture must hold no more than 2, 16 or 256 colours for 1, 4 or 8 bits.
std::vector<uint32_t> PaletteOf(const Bitmap& picture) {
    std::vector<uint32_t> palette;
    for (uint32_t p : picture.pixels) {
        if (std::find(palette.begin(), palette.end(), p) == palette.end()) {
            palette.push_back(p);
        }
    }
    return palette;
}

// The pixel must be in the palette: an absent one would yield the palette's size, which names no
// entry.
uint8_t IndexOf(const std::vector<uint32_t>& palette, uint32_t pixel) {
    return static_cast<uint8_t>(std::find(palette.begin(), palette.end(), pixel) - palette.begin());
}

struct FormatInfo {
    uint16_t bitCount;
    uint32_t compression;
};

FormatInfo InfoFor(DibFormat format) {
    switch (format) {
        case DibFormat::Indexed1:
            return {1, 0};
        case DibFormat::Indexed4:
            return {4, 0};
        case DibFormat::Indexed8:
            return {8, 0};
        case DibFormat::Rle4:
            return {4, 2};
        case DibFormat::Rle8:
            return {8, 1};
        case DibFormat::Rgb16:
            return {16, 0};
        case DibFormat::Bitfields565:
            return {16, 3};
        case DibFormat::Rgb24:
            return {24, 0};
        case DibFormat::Rgb32:
            return {32, 0};
        case DibFormat::V5Bitfields32:
            return {32, 3};
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    throw std::logic_error("unknown format");
}

// Packs one row of pixels in an uncompressed format, padded to whole 32-bit words.
void PutRow(std::vector<uint8_t>& out, const Bitmap& picture, int32_t y, uint16_t bitCount,
            const std::vector<uint32_t>& palette, bool is565) {
    // Rounds the bits up to whole words: 33 pixels of 1 bit give (33 + 31) / 32 * 4 = 8 bytes. The
    // zero fill supplies the padding and lets the indexes below be ORed in.
    std::vector<uint8_t> row((static_cast<size_t>(picture.width) * bitCount + 31) / 32 * 4, 0);
    for (int32_t x = 0; x < picture.width; ++x) {
        const uint32_t p = picture.At(x, y);
        const uint32_t r = p >> 16, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (bitCount <= 8) {
            const size_t bit = static_cast<size_t>(x) * bitCount;
            // The leftmost pixel takes the highest bits: with 4 bits, x = 0 shifts by 4 and x = 1
            // by 0.
            row[bit / 8] |= static_cast<uint8_t>(IndexOf(palette, p) << (8 - bitCount - bit % 8));
        } else if (bitCount == 16) {
            const uint32_t word =
                is565 ? (r >> 3) << 11 | (g >> 2) << 5 | b >> 3 : (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
            uint8_t* at = &row[static_cast<size_t>(x) * 2];
            at[0] = static_cast<uint8_t>(word);
            at[1] = static_cast<uint8_t>(word >> 8);
        } else {
            // Blue comes first; at 32 bits the fourth byte keeps its zero.
            uint8_t* at = &row[static_cast<size_t>(x) * (bitCount / 8)];
            at[0] = static_cast<uint8_t>(b);
            at[1] = static_cast<uint8_t>(g);
            at[2] = static_cast<uint8_t>(r);
        }
    }
    out.insert(out.end(), row.begin(), row.end());
}

// Runs of equal indexes, at most 255 pixels each (an even number in RLE4, whose runs alternate two nibbles).
void PutRleRow(std::vector<uint8_t>& out, const Bitmap& picture, int32_t y, const std::vector<uint32_t>& palette,
               bool fourBit) {
    const int32_t longest = fourBit ? 254 : 255;
    for (int32_t x = 0; x < picture.width;) {
        const uint8_t index = IndexOf(palette, picture.At(x, y));
        int32_t run = 1;
        // The cap keeps the count within one byte: 300 equal pixels become 255 + 45 in RLE8 and
        // 254 + 46 in RLE4. A count is at least 1, because a zero there would begin an escape
        // code.
        while (x + run < picture.width && run < longest && picture.At(x + run, y) == picture.At(x, y)) {
            ++run;
        }
        out.push_back(static_cast<uint8_t>(run));
        out.push_back(fourBit ? static_cast<uint8_t>(index << 4 | index) : index);
        x += run;
    }
    PutU16(out, 0);  // end of line
}

}  // namespace

void PutU16(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(std::vector<uint8_t>& bytes, uint32_t value) {
    PutU16(bytes, static_cast<uint16_t>(value));
    PutU16(bytes, static_cast<uint16_t>(value >> 16));
}

std::vector<uint8_t> InfoHeader(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression,
                                uint32_t colorsUsed, uint32_t headerSize) {
    std::vector<uint8_t> header;
    PutU32(header, headerSize);
    PutU32(header, static_cast<uint32_t>(width));
    // A negative height marks a top-down picture and is stored as two's complement: -3 becomes
    // 0xFFFFFFFD.
    PutU32(header, static_cast<uint32_t>(height));
    PutU16(header, 1);
    PutU16(header, bitCount);
    PutU32(header, compression);
    PutU32(header, 0);     // image size: may be zero for uncompressed pictures
    PutU32(header, 2835);  // 72 dots per inch
    PutU32(header, 2835);
    PutU32(header, colorsUsed);
    PutU32(header, 0);
    // The fields above fill exactly 40 bytes; a larger header, such as V5's 124, gets zeros for
    // the rest.
    header.resize(headerSize, 0);
    return header;
}

Bitmap PatternPicture(int32_t width, int32_t height, int colorCount) {
    Bitmap picture = CreateBitmap(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // The first two terms make blocks 7 wide and 5 high, and the last breaks them up, so
            // run lengths vary: (8, 6) gives 1 + 1 + 48 % 3 = 2. Row 0 has plain stripes of 7.
            // colorCount must be from 1 to 8, the size of the table.
            const int32_t cell = (x / 7 + y / 5 + (x * y) % 3);
            picture.pixels[static_cast<size_t>(y) * width + x] = kPatternColors[cell % colorCount];
        }
    }
    return picture;
}

std::vector<uint8_t> EncodeDib(const Bitmap& picture, DibFormat format, bool topDown) {
    const FormatInfo info = InfoFor(format);
    const bool isRle = info.compression == 1 || info.compression == 2;
    const std::vector<uint32_t> palette = info.bitCount <= 8 ? PaletteOf(picture) : std::vector<uint32_t>{};
    const uint32_t headerSize = format == DibFormat::V5Bitfields32 ? 124 : 40;
    std::vector<uint8_t> dib = InfoHeader(picture.width, topDown ? -picture.height : picture.height, info.bitCount,
                                          info.compression, static_cast<uint32_t>(palette.size()), headerSize);
    if (format == DibFormat::Bitfields565) {
        for (uint32_t mask : {0xF800u, 0x07E0u, 0x001Fu}) {
            PutU32(dib, mask);
        }
    }
    if (format == DibFormat::V5Bitfields32) {
        // Masks inside the header, in an order unlike the default one, so that they must be honoured.
        const uint32_t masks[] = {0x0000FF00u, 0xFF000000u, 0x00FF0000u};
        // Overwrites zeros already in the header at offsets 40 to 51, red, green, blue, so the DIB
        // does not grow.
        for (int i = 0; i < 3; ++i) {
            for (int b = 0; b < 4; ++b) {
                dib[40 + 4 * i + b] = static_cast<uint8_t>(masks[i] >> (8 * b));
            }
        }
    }
    for (uint32_t colour : palette) {
        PutU32(dib, colour);
    }
    for (int32_t row = 0; row < picture.height; ++row) {
        // Bottom-up is the default: with a height of 3 the rows go out as 2, 1, 0.
        const int32_t y = topDown ? row : picture.height - 1 - row;
        if (isRle) {
            PutRleRow(dib, picture, y, palette, info.compression == 2);
        } else if (format == DibFormat::V5Bitfields32) {
            for (int32_t x = 0; x < picture.width; ++x) {
                const uint32_t p = picture.At(x, y);
                // Must match the masks above: 0xFF8001 becomes 0x8001FF00. Whole 32-bit pixels
                // need no row padding.
                PutU32(dib, (p >> 16) << 8 | ((p >> 8) & 0xFF) << 24 | (p & 0xFF) << 16);
            }
        } else {
            PutRow(dib, picture, y, info.bitCount, palette, format == DibFormat::Bitfields565);
        }
    }
    if (isRle) {
        PutU16(dib, 0x0100);  // end of bitmap
    }
    return dib;
}

std::vector<uint8_t> BmpFile(const std::vector<uint8_t>& dib) {
    uint32_t headerSize = dib[0] | dib[1] << 8;
    uint32_t colorsUsed = dib[32] | dib[33] << 8;
    const uint16_t bitCount = static_cast<uint16_t>(dib[14] | dib[15] << 8);
    const uint32_t compression = dib[16];
    // Zero colours used stands for a full table, so 4 bits mean 16 entries.
    if (bitCount <= 8 && colorsUsed == 0) {
        colorsUsed = 1u << bitCount;
    }
    // Only a 40-byte header is followed by separate masks; the V5 header holds its own.
    const uint32_t masks = compression == 3 && headerSize == 40 ? 12 : 0;
    std::vector<uint8_t> file;
    PutU16(file, 0x4D42);  // "BM"
    PutU32(file, static_cast<uint32_t>(14 + dib.size()));
    PutU32(file, 0);
    // Offset of the first pixel: a 24-bit picture gives 14 + 40 = 54, a two-colour one 14 + 40 + 8
    // = 62.
    PutU32(file, 14 + headerSize + masks + 4 * colorsUsed);
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also makes the write fail, so this one check covers both.
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}
