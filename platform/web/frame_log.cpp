// The frame log's clocks in the browser: the page's monotonic clock and the wall clock, both in microseconds.
#include <emscripten.h>

#include <cmath>

#include "platform/web/backend.h"

namespace {
constexpr double kMicrosecondsPerMillisecond = 1000.0;
}  // namespace

int64_t PlatformMonotonicMicroseconds() {
    return std::llround(emscripten_get_now() * kMicrosecondsPerMillisecond);
}

int64_t PlatformWallClockMicroseconds() {
    return std::llround(tavrik_page_wall_clock_ms() * kMicrosecondsPerMillisecond);
}
