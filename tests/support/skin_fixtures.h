// A test skin: its five pictures in several encodings, its colours, and its sources as files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/skin.h"
#include "tests/support/dib_fixtures.h"

// Plain skins have one-colour pictures: tiny files, for the fuzzer's seeds.
enum class FixtureStyle { Patterned, Plain };

struct FixturePicture {
    const char* fileName;
    DibFormat format;
    int32_t width;
    int32_t height;
};

// In the order of the skin's pictures.
extern const FixturePicture kFixturePictures[5];
extern const Colorref kFixtureColors[6];

Bitmap FixturePictureBitmap(size_t index, FixtureStyle style = FixtureStyle::Patterned);
std::vector<uint8_t> FixturePictureDib(size_t index, FixtureStyle style = FixtureStyle::Patterned);

// The colours as the skin maker reads them, and as the 24-byte resource.
std::string FixtureColorsText();
std::vector<uint8_t> FixtureColorsResource();

// Writes a small picture in each format the fixtures know, as bare DIBs.
void WriteDibSamples(const std::string& directory);

// Writes the five BMP files, colors.txt, colors.bin and a resource script skin.rc into `directory`.
void WriteSkinSources(const std::string& directory, FixtureStyle style = FixtureStyle::Patterned);
