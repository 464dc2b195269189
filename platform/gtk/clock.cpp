// The game's clock: wrapping 32-bit milliseconds from the monotonic clock.
#include <glib.h>

#include "platform/platform.h"

uint32_t PlatformTickCount() {
    return static_cast<uint32_t>(g_get_monotonic_time() / 1000);
}

// Linux has no coarser system tick: the seed comes from the same clock.
uint32_t PlatformSeedTickCount() {
    return PlatformTickCount();
}
