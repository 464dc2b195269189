// The frame log's clocks on GTK: GLib's monotonic and wall clocks, both in microseconds.
#include <glib.h>

#include "platform/platform.h"

int64_t PlatformMonotonicMicroseconds() {
    return g_get_monotonic_time();
}

int64_t PlatformWallClockMicroseconds() {
    return g_get_real_time();
}
