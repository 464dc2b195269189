// The test skin's pictures and sources.
#include "tests/support/skin_fixtures.h"

#include <cstdio>
#include <iterator>

#include "render/skin_format.h"

// The position in this table is the picture's index everywhere: WriteSkinSources pairs entry i
// with kSkinPictures[i], and FixturePictureDib pairs it with plainFormats[i]. Reordering one table
// alone would give a picture another's resource name or plain format.
const FixturePicture kFixturePictures[5] = {
    {"background.bmp", DibFormat::Rle8, 512, 300},   {"controls.bmp", DibFormat::Indexed4, 199, 332},
    {"dead-screen.bmp", DibFormat::Rgb24, 267, 261}, {"font.bmp", DibFormat::Indexed1, 992, 25},
    {"items.bmp", DibFormat::Bitfields565, 290, 30},
};

// The red byte is the lowest, so 0x000000FF is pure red and 0x00123456 has red 0x56, green 0x34
// and blue 0x12.
const Colorref kFixtureColors[6] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00123456, 0x00ABCDEF, 0x00FFFFFF};

Bitmap FixturePictureBitmap(size_t index, FixtureStyle style) {
    const FixturePicture& picture = kFixturePictures[index];
    // The colour count has to fit the palette of the picture's own format: one bit a pixel leaves
    // room for two colours, and eight fit the four-bit one too.
    const int colors = style == FixtureStyle::Plain ? 1 : picture.format == DibFormat::Indexed1 ? 2 : 8;
    return PatternPicture(picture.width, picture.height, colors);
}

std::vector<uint8_t> FixturePictureDib(size_t index, FixtureStyle style) {
    // One-colour pictures compress to a few bytes a row.
    const DibFormat plainFormats[] = {DibFormat::Rle8, DibFormat::Rle4, DibFormat::Rle8, DibFormat::Rle4,
                                      DibFormat::Rle8};
    // The plain style changes the encoding but not the size: the font goes from Indexed1 to Rle4
    // and stays 992 by 25. The index is not checked, so it must be below five.
    const DibFormat format = style == FixtureStyle::Plain ? plainFormats[index] : kFixturePictures[index].format;
    return EncodeDib(FixturePictureBitmap(index, style), format);
}

void WriteDibSamples(const std::string& directory) {
    const DibFormat formats[] = {
        DibFormat::Indexed1, DibFormat::Indexed4,     DibFormat::Indexed8, DibFormat::Rle4,  DibFormat::Rle8,
        DibFormat::Rgb16,    DibFormat::Bitfields565, DibFormat::Rgb24,    DibFormat::Rgb32, DibFormat::V5Bitfields32};
    int n = 0;
    for (DibFormat format : formats) {
        // Nine pixels make an odd width, so most formats need padding to a DIB row's multiple of
        // four bytes: 27 bytes become 28 at 24 bits, and 5 become 8 at four bits.
        const Bitmap picture = PatternPicture(9, 5, format == DibFormat::Indexed1 ? 2 : 8);
        WriteBytes(directory + "/sample" + std::to_string(n++) + ".dib", EncodeDib(picture, format));
    }
}

std::string FixtureColorsText() {
    std::string text = "; the snake's six colours\n\n";
    char line[16];
    for (Colorref c : kFixtureColors) {
        // The lowest byte goes first, which turns 0x00123456 into "#563412". Each mask keeps its
        // part to two digits, so a line takes nine bytes with its newline and NUL.
        std::snprintf(line, sizeof line, "#%02X%02X%02X\n", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        text += line;
    }
    return text;
}

std::vector<uint8_t> FixtureColorsResource() {
    std::vector<uint8_t> bytes;
    for (Colorref c : kFixtureColors) {
        PutU32(bytes, c);
    }
    return bytes;
}

void WriteSkinSources(const std::string& directory, FixtureStyle style) {
    std::string script;
    for (size_t i = 0; i < std::size(kFixturePictures); ++i) {
        WriteBytes(directory + "/" + kFixturePictures[i].fileName, BmpFile(FixturePictureDib(i, style)));
        // Names quoted, because FONT is also a word of the resource language; file names bare, because the
        // resource compiler joins adjacent quoted strings.
        script += "\"" + std::string(kSkinPictures[i].resourceName) + "\" BITMAP ";
        script += std::string(kFixturePictures[i].fileName) + "\n";
    }
    const std::string colors = FixtureColorsText();
    WriteBytes(directory + "/colors.txt", std::vector<uint8_t>(colors.begin(), colors.end()));
    WriteBytes(directory + "/colors.bin", FixtureColorsResource());
    // The script names the binary form of the colours; colors.txt holds the same six as text and
    // is not part of the script.
    script += "\"" + std::string(kSkinColorsName) + "\" " + kSkinColorsType + " colors.bin\n";
    WriteBytes(directory + "/skin.rc", std::vector<uint8_t>(script.begin(), script.end()));
}
