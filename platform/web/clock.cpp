// The game's clock: wrapping 32-bit milliseconds from the page's monotonic clock (performance.now()).
#include <emscripten.h>

#include <cmath>

#include "platform/platform.h"

uint32_t PlatformTickCount() {
    return static_cast<uint32_t>(static_cast<int64_t>(std::floor(emscripten_get_now())));
}

// A browser has no coarser system tick: the seed comes from the same clock.
uint32_t PlatformSeedTickCount() {
    return PlatformTickCount();
}
