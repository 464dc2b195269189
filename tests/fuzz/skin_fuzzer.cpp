// Fuzz target: a skin file's bytes through the whole reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "render/skin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SkinAssets skin{};
    std::string problem;
    ReadSkinData(data, size, &skin, &problem);
    return 0;
}
