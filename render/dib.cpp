// The bitmap header formats, colour tables, bit masks and run-length encodings a bitmap resource may use.
#include "render/dib.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "render/problem.h"

namespace {

// Turns the bytes of a device-independent bitmap into a Bitmap whose pixels hold red in bits 16 to
// 23, green in 8 to 15 and blue in 0 to 7. ReadDibLayout parses the header, masks and colour table
// into a DibLayout and checks them; DecodeDib then builds a PixelReader on that layout and passes
// the remaining bytes to DecodeRows or DecodeRle. The order matters, because the decoding steps
// index memory and shift by depths that only the earlier checks have bounded. Both entry points
// fill the caller's output only on success, and each failure leaves its reason through Refuse.
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kInfoHeaderWithMasksSize = 52;  // the sizes from here on carry the masks themselves
constexpr uint32_t kKnownHeaderSizes[] = {kCoreHeaderSize, kInfoHeaderSize, kInfoHeaderWithMasksSize, 56, 108, 124};

bool IsKnownHeaderSize(uint32_t size) {
    for (uint32_t known : kKnownHeaderSizes) {
        if (size == known) {
            return true;
        }
    }
    return false;
}

// The read results are ignored because ReadDibLayout has already made sure the whole 12-byte
// header is present. Sizes here are unsigned, so such a bitmap is never top-down, and its
// compression keeps the default DibRgb.
void ReadCoreHeader(ByteView dib, DibLayout* layout) {
    uint16_t width = 0, height = 0;
    dib.ReadU16(4, &width);
    dib.ReadU16(6, &height);
    dib.ReadU16(10, &layout->bitCount);
    layout->width = width;
    layout->height = height;
    layout->paletteEntrySize = 3;
    // The depth is not checked yet at this point, so the comparison also keeps the shift small. A
    // depth of 8 gives 256 entries of 3 bytes, 768 bytes in all.
    layout->paletteEntries = layout->bitCount <= 8 ? size_t{1} << layout->bitCount : 0;
}

// The furthest field read ends at byte 36, inside the 40 bytes that the shortest header accepted
// here has.
bool ReadInfoHeader(ByteView dib, DibLayout* layout, std::string* problem) {
    uint32_t width = 0, height = 0, colorsUsed = 0;
    dib.ReadU32(4, &width);
    dib.ReadU32(8, &height);
    dib.ReadU16(14, &layout->bitCount);
    dib.ReadU32(16, &layout->compression);
    dib.ReadU32(32, &colorsUsed);
    layout->width = static_cast<int32_t>(width);
    const int32_t signedHeight = static_cast<int32_t>(height);
    // Negating this one value would overflow, so it is refused before the sign is stripped below.
    if (signedHeight == INT32_MIN) {
        return Refuse(problem, "the bitmap's height is out of range");
    }
    layout->topDown = signedHeight < 0;
    layout->height = layout->topDown ? -signedHeight : signedHeight;
    const bool indexed = layout->bitCount <= 8;
    // A count of zero means a full table for indexed depths, such as 16 entries at 4 bits. Deeper
    // pictures keep the stated count, since their unused table still has to be skipped to find the
    // pixels.
    layout->paletteEntries = colorsUsed != 0 || !indexed ? colorsUsed : size_t{1} << layout->bitCount;
    return true;
}

// After this check the depth is 1, 4, 8, 16, 24 or 32, which the shifts and byte steps in
// PixelReader::Read depend on.
bool CheckFormat(const DibLayout& layout, std::string* problem) {
    const uint16_t bits = layout.bitCount;
    const std::string depth = std::to_string(bits) + " bits per pixel";
    switch (layout.compression) {
        case DibRgb:
            if (bits == 1 || bits == 4 || bits == 8 || bits == 24) {
                return true;
            }
            if ((bits == 16 || bits == 32) && layout.headerSize != kCoreHeaderSize) {
                return true;
            }
            return Refuse(problem, "the bitmap has an unsupported depth of " + depth);
        case DibRle8:
            // RlePen counts rows from the bottom, so run-length data is accepted only in that
            // orientation.
            if (bits == 8 && !layout.topDown) {
                return true;
            }
            return Refuse(problem, "an RLE8 bitmap must be bottom-up with 8 bits per pixel");
        case DibRle4:
            if (bits == 4 && !layout.topDown) {
                return true;
            }
            return Refuse(problem, "an RLE4 bitmap must be bottom-up with 4 bits per pixel");
        case DibBitfields:
            if (bits == 16 || bits == 32) {
                return true;
            }
            return Refuse(problem, "bit-field masks need 16 or 32 bits per pixel, not " + depth);
        default:
            return Refuse(problem, "the bitmap uses unsupported compression " + std::to_string(layout.compression));
    }
}

bool CheckDimensions(const DibLayout& layout, std::string* problem) {
    if (layout.width <= 0 || layout.height <= 0) {
        return Refuse(problem, "the bitmap has no pixels");
    }
    // Both limits apply: 16384 x 1024 is exactly 1 << 24 pixels and passes, while 16384 x 1025 is
    // refused. DecodeRle relies on this bound, as it allocates the picture before looking at the
    // data.
    if (layout.width > kMaxDibSide || layout.height > kMaxDibSide ||
        static_cast<int64_t>(layout.width) * layout.height > kMaxDibPixels) {
        return Refuse(problem, "the bitmap is too large: " + std::to_string(layout.width) + " x " +
                                   std::to_string(layout.height));
    }
    return true;
}

// A mask's bits must be one run, inside the pixel.
bool IsUsableMask(uint32_t mask, uint16_t bitCount) {
    if (bitCount == 16 && mask > 0xFFFF) {
        return false;
    }
    // An absent channel is allowed and reads as 0. Returning here also keeps the loop below from
    // shifting a zero forever.
    if (mask == 0) {
        return true;
    }
    while ((mask & 1) == 0) {
        mask >>= 1;
    }
    // Once the low zeros are gone, a single run of ones shares no bit with itself plus one. 0x07E0
    // becomes 0x3F, and 0x3F & 0x40 is 0, so it passes; 0x0500 becomes 5, and 5 & 6 is 4, so it is
    // refused.
    return (mask & (mask + 1)) == 0;
}

bool ReadMasks(ByteView dib, DibLayout* layout, size_t* afterMasks, std::string* problem) {
    *afterMasks = layout->headerSize;
    if (layout->compression != DibBitfields) {
        const bool wide = layout->bitCount == 32;
        // Without explicit masks, 32-bit pixels use one byte per channel and 16-bit pixels use
        // five bits per channel.
        layout->masks[0] = wide ? 0xFF0000u : 0x7C00u;
        layout->masks[1] = wide ? 0x00FF00u : 0x03E0u;
        layout->masks[2] = wide ? 0x0000FFu : 0x001Fu;
        return true;
    }
    // A plain info header is followed by the three masks; the later headers hold them at the same place.
    const size_t at = kInfoHeaderSize;
    if (!dib.Contains(at, 12)) {
        return Refuse(problem, "the bitmap's colour masks are cut off");
    }
    for (size_t i = 0; i < 3; ++i) {
        dib.ReadU32(at + 4 * i, &layout->masks[i]);
        if (!IsUsableMask(layout->masks[i], layout->bitCount)) {
            return Refuse(problem, "a colour mask is not usable");
        }
    }
    // Only the 40-byte header leaves the masks outside itself, which moves the colour table to
    // byte 52. Longer headers already count them in their size.
    if (layout->headerSize == kInfoHeaderSize) {
        *afterMasks = at + 12;
    }
    return true;
}

}  // namespace

// Works on a local layout and copies it out at the end, so a refused bitmap leaves the caller's
// layout unchanged.
bool ReadDibLayout(ByteView dib, DibLayout* layout, std::string* problem) {
    DibLayout read;
    if (!dib.ReadU32(0, &read.headerSize)) {
        return Refuse(problem, "the bitmap header is cut off");
    }
    if (!IsKnownHeaderSize(read.headerSize)) {
        return Refuse(problem, "unknown bitmap header size " + std::to_string(read.headerSize));
    }
    // The header readers ignore the results of their reads on the strength of this check.
    if (!dib.Contains(0, read.headerSize)) {
        return Refuse(problem, "the bitmap header is cut off");
    }
    if (read.headerSize == kCoreHeaderSize) {
        ReadCoreHeader(dib, &read);
    } else if (!ReadInfoHeader(dib, &read, problem)) {
        return false;
    }
    if (!CheckFormat(read, problem) || !CheckDimensions(read, problem)) {
        return false;
    }
    if (!ReadMasks(dib, &read, &read.paletteOffset, problem)) {
        return false;
    }
    // Computed in 64 bits because the entry count comes straight from the file and could wrap a
    // 32-bit size_t when multiplied.
    const uint64_t paletteBytes = static_cast<uint64_t>(read.paletteEntries) * read.paletteEntrySize;
    if (!dib.Contains(read.paletteOffset, paletteBytes)) {
        return Refuse(problem, "the colour table is cut off");
    }
    // The check above keeps this offset within the block, so DecodeDib can subtract it from the
    // size.
    read.pixelOffset = read.paletteOffset + static_cast<size_t>(paletteBytes);
    *layout = read;
    return true;
}

namespace {

// Indexes past the end of the colour table come out black.
std::vector<uint32_t> ReadPalette(ByteView dib, const DibLayout& layout) {
    // All 256 slots exist whatever the table's length, so an index of up to eight bits never reads
    // outside the vector.
    std::vector<uint32_t> palette(256, 0u);
    const size_t count = layout.bitCount <= 8 ? std::min<size_t>(layout.paletteEntries, 256) : 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = dib.data + layout.paletteOffset + i * layout.paletteEntrySize;
        // Entries are stored blue, green, red; the fourth byte of a 4-byte entry is skipped.
        palette[i] = static_cast<uint32_t>(entry[2]) << 16 | static_cast<uint32_t>(entry[1]) << 8 | entry[0];
    }
    return palette;
}

// One colour field of a 16- or 32-bit pixel, widened to eight bits so that its full value becomes 255.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    // Held in 64 bits so that Widen's multiplication by 255 cannot overflow, even for a mask
    // covering the whole word.
    uint64_t maximum = 0;

    explicit Channel(uint32_t m) : mask(m) {
        if (mask == 0) {
            return;
        }
        while (((mask >> shift) & 1) == 0) {
            ++shift;
        }
        maximum = mask >> shift;
    }
    uint32_t Widen(uint32_t word) const {
        if (maximum == 0) {
            return 0;
        }
        const uint64_t value = (word & mask) >> shift;
        // Adding half the maximum rounds to the nearest value. With mask 0x7C00 the maximum is 31,
        // so a field of 16 gives (4080 + 15) / 31 = 132, and 31 gives 255.
        return static_cast<uint32_t>((value * 255 + maximum / 2) / maximum);
    }
};

struct PixelReader {
    // A reference, so the layout must outlive the reader; DecodeDib keeps both as locals.
    const DibLayout& layout;
    std::vector<uint32_t> palette;
    Channel red, green, blue;

    PixelReader(ByteView dib, const DibLayout& l)
        : layout(l), palette(ReadPalette(dib, l)), red(l.masks[0]), green(l.masks[1]), blue(l.masks[2]) {}

    uint32_t FromMasks(uint32_t word) const {
        return red.Widen(word) << 16 | green.Widen(word) << 8 | blue.Widen(word);
    }

    uint32_t Read(const uint8_t* row, int32_t x) const {
        const uint16_t bits = layout.bitCount;
        if (bits <= 8) {
            const size_t bit = static_cast<size_t>(x) * bits;
            // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 3 starts at
            // bit 12, so byte 1 is shifted by 0 and yields its low nibble.
            const int shift = 8 - bits - static_cast<int>(bit % 8);
            return palette[(row[bit / 8] >> shift) & ((1u << bits) - 1)];
        }
        const uint8_t* p = row + static_cast<size_t>(x) * (bits / 8);
        if (bits == 16) {
            return FromMasks(static_cast<uint32_t>(p[0] | p[1] << 8));
        }
        if (bits == 24) {
            return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
        }
        return FromMasks(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
    }
};

// Rows are padded to whole 32-bit words and stored from the bottom up unless the height was negative.
bool DecodeRows(ByteView pixels, const PixelReader& reader, Bitmap* picture, std::string* problem) {
    const DibLayout& layout = reader.layout;
    // Three pixels at 24 bits are 72 bits, which round up to three words, or 12 bytes.
    const uint64_t stride = (static_cast<uint64_t>(layout.width) * layout.bitCount + 31) / 32 * 4;
    if (!pixels.Contains(0, stride * layout.height)) {
        return Refuse(problem, "the bitmap's pixels are cut off");
    }
    // Only now: a header that promises a huge picture over a few bytes is refused without allocating it.
    *picture = CreateBitmap(layout.width, layout.height);
    for (int32_t row = 0; row < layout.height; ++row) {
        const uint8_t* data = pixels.data + stride * row;
        const int32_t y = layout.topDown ? row : layout.height - 1 - row;
        uint32_t* out = &picture->pixels[static_cast<size_t>(y) * layout.width];
        for (int32_t x = 0; x < layout.width; ++x) {
            out[x] = reader.Read(data, x);
        }
    }
    return true;
}

// The run-length decoder's pen. Pixels a run would put outside the picture are dropped, and pixels that no run
// reaches stay black.
struct RlePen {
    const PixelReader& reader;
    Bitmap* picture;
    // Dropped pixels still advance the pen, so the position can run far past the edge; 64 bits
    // leave room for that.
    int64_t x = 0;
    int64_t y = 0;  // counted from the bottom row

    // Writes the part of a run of `count` pixels that lies inside the picture in one pass, so that a long run past
    // the edge costs nothing per dropped pixel; `indexOf(n)` is the colour index of the run's pixel n.
    template <typename IndexOf>
    void PutRun(size_t count, IndexOf indexOf) {
        if (x < picture->width && y < picture->height) {
            // With a width of 10 and the pen at 8, a run of 5 writes two pixels and leaves the pen
            // at 13. A run never wraps to the next row; only an end-of-line mark resets x.
            const size_t inside = std::min<size_t>(count, static_cast<size_t>(picture->width - x));
            uint32_t* out = &picture->pixels[static_cast<size_t>((picture->height - 1 - y) * picture->width + x)];
            for (size_t n = 0; n < inside; ++n) {
                out[n] = reader.palette[indexOf(n)];
            }
        }
        x += static_cast<int64_t>(count);
    }
};

// Index n of a run: a byte each in RLE8, alternating high and low nibbles in RLE4.
uint8_t RunIndex(uint8_t byte, size_t n, bool fourBit) {
    if (!fourBit) {
        return byte;
    }
    // The byte 0x3A gives 3, 10, 3, 10 and so on.
    return n % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

// Data comes in byte pairs: a non-zero first byte repeats the second, and a zero first byte makes
// the second a command or a literal count. Running out of bytes anywhere before the end mark leads
// to the refusal at the bottom.
bool DecodeRle(ByteView data, const PixelReader& reader, Bitmap* picture, std::string* problem) {
    const bool fourBit = reader.layout.compression == DibRle4;
    *picture = CreateBitmap(reader.layout.width, reader.layout.height);
    RlePen pen{reader, picture};
    size_t at = 0;
    while (data.Contains(at, 2)) {
        const uint8_t count = data.data[at], value = data.data[at + 1];
        at += 2;
        if (count > 0) {
            pen.PutRun(count, [&](size_t n) { return RunIndex(value, n, fourBit); });
        } else if (value == 0) {  // end of line
            pen.x = 0;
            ++pen.y;
        } else if (value == 1) {  // end of bitmap
            return true;
        } else if (value == 2) {  // move the pen right and up
            if (!data.Contains(at, 2)) {
                break;
            }
            // Both offsets are unsigned bytes, so the pen never moves back, and PutRun needs to
            // test only the right and top edges.
            pen.x += data.data[at];
            pen.y += data.data[at + 1];
            at += 2;
        } else {  // `value` literal indexes, padded to a 16-bit boundary
            const size_t bytes = fourBit ? (value + 1u) / 2 : value;
            if (!data.Contains(at, bytes)) {
                break;
            }
            const uint8_t* literal = data.data + at;
            pen.PutRun(value, [&](size_t n) { return RunIndex(literal[fourBit ? n / 2 : n], n, fourBit); });
            // Five 4-bit literals take 3 bytes plus one of padding, so the position moves by 4.
            // Padding missing at the very end may put it one past the block, where Contains fails
            // and the loop stops.
            at += bytes + bytes % 2;
        }
    }
    return Refuse(problem, "the run-length data ends before its end-of-bitmap mark");
}

}  // namespace

bool DecodeDib(ByteView dib, Bitmap* picture, std::string* problem) {
    DibLayout layout;
    if (!ReadDibLayout(dib, &layout, problem)) {
        return false;
    }
    const PixelReader reader(dib, layout);
    // Decoding goes into a local, since DecodeRle can fail after it has already drawn part of the
    // picture.
    Bitmap decoded;
    const ByteView pixels = dib.Slice(layout.pixelOffset, dib.size - layout.pixelOffset);
    const bool isRle = layout.compression == DibRle8 || layout.compression == DibRle4;
    if (!(isRle ? DecodeRle(pixels, reader, &decoded, problem) : DecodeRows(pixels, reader, &decoded, problem))) {
        return false;
    }
    *picture = std::move(decoded);
    return true;
}
