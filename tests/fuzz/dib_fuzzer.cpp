// Fuzz target: bitmap resource data through the DIB decoder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "render/dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bitmap picture;
    std::string problem;
    DecodeDib(ByteView{data, size}, &picture, &problem);
    return 0;
}
