// Decoding bitmap resource data: every header, depth and compression against known pixels, and refusals.
#include "render/dib.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/support/dib_fixtures.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Lays the parts end to end and adds no padding, so a test must write the zero bytes that fill its
// rows to four bytes itself.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// For input that must decode. The check is EXPECT because ASSERT needs a void function; after a
// failure the picture is still returned, so the caller's comparison runs and may fail as well.
Bitmap Decode(const Bytes& dib) {
    Bitmap picture;
    std::string problem;
    EXPECT_TRUE(DecodeDib(ByteView{dib.data(), dib.size()}, &picture, &problem)) << problem;
    return picture;
}

// Pixels are listed from the top row down, left to right, as 0xRRGGBB. They replace the vector
// CreateBitmap made, so the list must hold exactly width * height values; nothing here checks
// that.
Bitmap Picture(int32_t width, int32_t height, std::vector<uint32_t> pixels) {
    Bitmap picture = CreateBitmap(width, height);
    picture.pixels = std::move(pixels);
    return picture;
}

// A size mismatch returns from this helper only, before the pixels are compared; the calling test
// goes on.
void ExpectPicture(const Bitmap& actual, const Bitmap& expected) {
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    EXPECT_EQ(actual.pixels, expected.pixels);
}

const Bytes kTwoColours = {0, 0, 0, 0, 0x33, 0x22, 0x11, 0};  // black, 0x112233 (blue, green, red, unused)

TEST(Dib, OneBitBottomUp) {
    // The first stored row is the bottom one: 0x60 starts with bits 011 and 0xA0 with 101, so the
    // expected picture begins with the 101 row.
    const Bytes dib = Join({InfoHeader(3, 2, 1, 0), kTwoColours, {0x60, 0, 0, 0}, {0xA0, 0, 0, 0}});
    ExpectPicture(Decode(dib), Picture(3, 2, {0x112233, 0, 0x112233, 0, 0x112233, 0x112233}));
}

TEST(Dib, FourBitWithAShortColourTableLeavesIndexesPastItBlack) {
    const Bytes palette = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
    // The nibbles are indexes 2, 0, 1 and 5. The table has three entries, so 5 lies past it and
    // must come out as 0 instead of reading pixel data as a colour.
    const Bytes dib = Join({InfoHeader(4, 1, 4, 0, 3), palette, {0x20, 0x15, 0, 0}});
    ExpectPicture(Decode(dib), Picture(4, 1, {3, 1, 2, 0}));
}

TEST(Dib, EightBitTopDownWithAFullColourTable) {
    Bytes palette(1024, 0);
    palette[7 * 4 + 2] = 0x77;    // entry 7: red 0x77
    palette[200 * 4 + 0] = 0xC8;  // entry 200: blue 0xC8
    // The negative height makes the first stored row the top one. With no colour count in the
    // header, the table is the full 256 entries of four bytes.
    const Bytes dib = Join({InfoHeader(2, -2, 8, 0), palette, {7, 200, 0, 0}, {200, 0, 0, 0}});
    ExpectPicture(Decode(dib), Picture(2, 2, {0x770000, 0x0000C8, 0x0000C8, 0}));
}

TEST(Dib, Rle8RunsLiteralsLineEndsAndDelta) {
    const Bytes palette = {0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
    const Bytes runs = {2, 1, 0, 3, 2, 3, 1, 0,  // bottom row: a run, a padded literal of three
                        0, 0,                    // end of line
                        0, 2, 1, 1,              // right one, up one: the top row at x 1
                        9, 2,                    // a run past the right edge is cut there
                        0, 1};
    const Bytes dib = Join({InfoHeader(5, 3, 8, 1, 4), palette, runs});
    // The delta leaves from x 0 of the middle row, so that row stays index 0 and the top row
    // starts at x 1. The run of 9 then fills only the four pixels left, x 1 to 4.
    ExpectPicture(Decode(dib), Picture(5, 3, {0, 2, 2, 2, 2, 0, 0, 0, 0, 0, 1, 1, 2, 3, 1}));
}

TEST(Dib, Rle4AlternatesNibblesAndCutsAtTheRightEdge) {
    const Bytes palette = {0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
    // The run of 3 alternates 1, 2, 1. The literal of 3 holds 3, 2, 1, but only two columns are
    // left, so its last pixel is dropped.
    const Bytes runs = {3, 0x12, 0, 3, 0x32, 0x10, 0, 1};
    const Bytes dib = Join({InfoHeader(5, 1, 4, 2, 4), palette, runs});
    ExpectPicture(Decode(dib), Picture(5, 1, {1, 2, 1, 3, 2}));
}

TEST(Dib, SixteenBitsDefaultTo555) {
    // The middle pixel is 0x0210: green 16 and blue 16 of 31, each widened to 0x84. Full scale,
    // 31, must reach 0xFF.
    const Bytes dib = Join({InfoHeader(3, 1, 16, 0), {0x00, 0x7C, 0x10, 0x02, 0xFF, 0x7F, 0, 0}});
    ExpectPicture(Decode(dib), Picture(3, 1, {0xFF0000, 0x008484, 0xFFFFFF}));
}

TEST(Dib, SixteenBitsWith565MasksAfterThePlainHeader) {
    const Bytes masks = {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0};
    // The last pixel, 0x0820, has the lowest red and green bits set. One step of 31 widens to 8
    // and one of 63 to 4, which tells the six-bit green from the five-bit red.
    const Bytes dib = Join({InfoHeader(3, 1, 16, 3), masks, {0x00, 0xF8, 0xE0, 0x07, 0x20, 0x08, 0, 0}});
    ExpectPicture(Decode(dib), Picture(3, 1, {0xFF0000, 0x00FF00, 0x080400}));
}

TEST(Dib, TwentyFourBitsSkipAnOptionalColourTable) {
    const Bytes unused = {9, 9, 9, 0, 9, 9, 9, 0};
    const Bytes rows = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0, 0, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0, 0};
    // The header declares two table entries that the pixels don't use; unless those eight bytes
    // are skipped, the 9s would be read as the bottom row.
    ExpectPicture(Decode(Join({InfoHeader(2, 2, 24, 0, 2), unused, rows})),
                  Picture(2, 2, {0x0C0B0A, 0x0F0E0D, 0x030201, 0x060504}));
}

TEST(Dib, ThirtyTwoBitsIgnoreTheTopByte) {
    ExpectPicture(Decode(Join({InfoHeader(1, 1, 32, 0), {0xDD, 0xCC, 0xBB, 0xAA}})), Picture(1, 1, {0xBBCCDD}));
}

TEST(Dib, V5HeaderCarriesItsOwnMasks) {
    Bytes header = InfoHeader(1, 1, 32, 3, 0, 124);
    const uint8_t masks[] = {0x00, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF};  // red, green, blue
    // In the longer headers the masks sit at offset 40, inside the header, so the pixels follow it
    // directly. The pixel reads as 0x11223344, giving red 0x33, green 0x22 and blue 0x11.
    std::copy(std::begin(masks), std::end(masks), header.begin() + 40);
    ExpectPicture(Decode(Join({header, {0x44, 0x33, 0x22, 0x11}})), Picture(1, 1, {0x332211}));
}

TEST(Dib, V4HeaderWithAColourTable) {
    const Bytes dib = Join({InfoHeader(2, 1, 1, 0, 0, 108), kTwoColours, {0x40, 0, 0, 0}});
    ExpectPicture(Decode(dib), Picture(2, 1, {0, 0x112233}));
}

TEST(Dib, CoreHeaderWithThreeByteColourEntries) {
    Bytes dib;
    // The 12-byte header holds its size, then 16-bit width, height, planes and bits per pixel. It
    // has no colour count, so four bits mean 16 entries.
    PutU32(dib, 12);
    PutU16(dib, 2);
    PutU16(dib, 1);
    PutU16(dib, 1);
    PutU16(dib, 4);
    Bytes palette(size_t{16} * 3, 0);
    palette[15 * 3 + 1] = 0x80;  // entry 15: green 0x80
    ExpectPicture(Decode(Join({dib, palette, {0xF0, 0, 0, 0}})), Picture(2, 1, {0x008000, 0}));
}

// Every format the fixtures write, in both row orders where allowed, on a picture with odd sizes.
TEST(Dib, EncodedPatternsDecodeToTheirPixels) {
    const DibFormat formats[] = {
        DibFormat::Indexed1, DibFormat::Indexed4,     DibFormat::Indexed8, DibFormat::Rle4,  DibFormat::Rle8,
        DibFormat::Rgb16,    DibFormat::Bitfields565, DibFormat::Rgb24,    DibFormat::Rgb32, DibFormat::V5Bitfields32};
    for (DibFormat format : formats) {
        // A one-bit index can tell only two colours apart. At 37 pixels wide, the uncompressed
        // rows below 32 bits all need padding.
        const Bitmap picture = PatternPicture(37, 11, format == DibFormat::Indexed1 ? 2 : 8);
        const bool isRle = format == DibFormat::Rle4 || format == DibFormat::Rle8;
        for (bool topDown : {false, true}) {
            // Top-down RLE is refused by the decoder, as the refusal cases below check.
            if (isRle && topDown) {
                continue;
            }
            // Halving the traced number gives the format's enum value; an odd number means
            // top-down.
            SCOPED_TRACE(static_cast<int>(format) * 2 + topDown);
            ExpectPicture(Decode(EncodeDib(picture, format, topDown)), picture);
        }
    }
}

struct Refusal {
    const char* what;
    Bytes dib;
};

// Takes the bytes by value, so the caller's valid sample stays intact for the other cases.
Bytes WithByte(Bytes bytes, size_t at, uint8_t value) {
    bytes[at] = value;
    return bytes;
}

TEST(Dib, MalformedDataIsRefusedWithAReason) {
    // Both samples are valid as they stand, so a case cut or altered from them fails for that one
    // change.
    const Bytes oneBit = Join({InfoHeader(3, 2, 1, 0), kTwoColours, {0x60, 0, 0, 0}, {0xA0, 0, 0, 0}});
    const Bytes rle8 = Join({InfoHeader(4, 1, 8, 1, 1), {0, 0, 0, 0}, {4, 0, 0, 1}});
    const Refusal cases[] = {
        {"empty", {}},
        {"header cut off", Bytes(oneBit.begin(), oneBit.begin() + 20)},
        {"unknown header size", WithByte(oneBit, 0, 41)},
        {"zero width", Join({InfoHeader(0, 2, 1, 0), kTwoColours})},
        {"zero height", Join({InfoHeader(3, 0, 1, 0), kTwoColours})},
        {"most negative height", Join({InfoHeader(3, INT_MIN, 1, 0), kTwoColours})},
        {"too wide", Join({InfoHeader(kMaxDibSide + 1, 1, 8, 1, 1), {0, 0, 0, 0}, {0, 1}})},
        {"too many pixels", Join({InfoHeader(16384, 16384, 8, 1, 1), {0, 0, 0, 0}, {0, 1}})},
        {"two bits per pixel", Join({InfoHeader(3, 2, 2, 0), kTwoColours, Bytes(8, 0)})},
        {"JPEG inside", Join({InfoHeader(3, 2, 24, 4), Bytes(32, 0)})},
        {"RLE8 at four bits", Join({InfoHeader(4, 1, 4, 1, 1), {0, 0, 0, 0}, {4, 0, 0, 1}})},
        {"top-down RLE", Join({InfoHeader(4, -1, 8, 1, 1), {0, 0, 0, 0}, {4, 0, 0, 1}})},
        {"masks cut off", Join({InfoHeader(1, 1, 16, 3), {0, 0xF8, 0, 0}})},
        {"mask with a gap",
         Join({InfoHeader(1, 1, 32, 3), {0x0F, 0xF0, 0xF0, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0}, {0, 0, 0, 0}})},
        {"mask wider than the pixel",
         Join({InfoHeader(1, 1, 16, 3), {0, 0, 1, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0}, {0, 0}})},
        {"colour table past the end", Join({InfoHeader(1, 1, 8, 0, 0xFFFFFFFF), {0, 0, 0, 0}})},
        {"pixels one byte short", Bytes(oneBit.begin(), oneBit.end() - 1)},
        {"RLE without its end mark", Bytes(rle8.begin(), rle8.end() - 2)},
        {"RLE literal cut off", Join({InfoHeader(4, 1, 8, 1, 1), {0, 0, 0, 0}, {0, 4, 0, 0}})},
        {"RLE delta cut off", Join({InfoHeader(4, 1, 8, 1, 1), {0, 0, 0, 0}, {0, 2, 1}})},
    };
    for (const Refusal& c : cases) {
        // Starts with a known pixel to show that a refused decode leaves the caller's picture
        // untouched.
        Bitmap picture = Picture(1, 1, {0xABCDEF});
        std::string problem;
        EXPECT_FALSE(DecodeDib(ByteView{c.dib.data(), c.dib.size()}, &picture, &problem)) << c.what;
        EXPECT_FALSE(problem.empty()) << c.what;
        EXPECT_EQ(picture.pixels, std::vector<uint32_t>{0xABCDEF}) << c.what;
    }
    Bitmap picture;
    std::string problem;
    // Decodes the uncut sample, so the refusal of the copy without its last two bytes can be put
    // down to the missing end mark.
    EXPECT_TRUE(DecodeDib(ByteView{rle8.data(), rle8.size()}, &picture, &problem)) << "the unbroken RLE: " << problem;
}

}  // namespace
