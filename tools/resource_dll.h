// Writing a resource-only PE DLL: headers the Windows loader accepts for a data file and a .rsrc section.
#pragma once

#include <cstdint>
#include <vector>

#include "render/pe_image.h"

struct ResourceEntry {
    ResourceKey type;
    ResourceKey name;
    std::vector<uint8_t> data;
};

// Every resource gets the US English language. Names are stored in capitals, as the resource compilers store
// them and as the loader's binary search expects; entries are sorted the same way.
std::vector<uint8_t> BuildResourceDll(std::vector<ResourceEntry> resources);
