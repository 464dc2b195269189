// Finding resources in a PE image held in memory. The image is only read as data; nothing of it ever runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/byte_view.h"

constexpr uint16_t kResourceTypeBitmap = 2;  // RT_BITMAP

// A resource type or name: a number, or a string matched without regard to ASCII case, as Windows matches it.
struct ResourceKey {
    uint16_t id = 0;   // used when name is empty
    std::string name;  // ASCII
};

struct PeSection {
    uint32_t virtualAddress = 0;
    uint32_t mappedSize = 0;  // the bytes of the section that come from the file
    uint32_t fileOffset = 0;
};

struct PeImage {
    ByteView file;
    std::vector<PeSection> sections;
    ByteView resources;  // the resource section from the start of its directory on
};

// Reads the headers and locates the resource directory; false with the reason when the bytes are not such a file.
bool OpenPeImage(ByteView file, PeImage* image, std::string* problem);

// Finds the data of the resource `type` / `name`. Of several languages the neutral one is preferred, then US
// English, then the first listed. `missing`, when given, tells whether it failed only because the type or the
// name is not listed.
bool FindPeResource(const PeImage& image, const ResourceKey& type, const ResourceKey& name, ByteView* data,
                    std::string* problem, bool* missing = nullptr);
