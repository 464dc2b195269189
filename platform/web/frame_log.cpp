// The frame log in the browser: its lines are kept by the page, and its clocks are the page's monotonic clock and
// the wall clock, both in microseconds.
#include <emscripten.h>

#include <cmath>
#include <string_view>

#include "platform/frame_log.h"
#include "platform/web/backend.h"

namespace {
constexpr double kMicrosecondsPerMillisecond = 1000.0;

void KeepInPage(std::string_view lines) {
    tavrik_page_keep_frame_log(lines.data(), static_cast<int>(lines.size()));
}
}  // namespace

void StartFrameLogIfAsked() {
    // Not the page's standard output: a console message for every line would make a browser's developer tools hold
    // some 20,000 a second at a frame delay of 0.
    if (tavrik_page_wants_frame_log() != 0) {
        SendFrameLogTo(KeepInPage);
    }
}

int64_t PlatformMonotonicMicroseconds() {
    return std::llround(emscripten_get_now() * kMicrosecondsPerMillisecond);
}

int64_t PlatformWallClockMicroseconds() {
    return std::llround(tavrik_page_wall_clock_ms() * kMicrosecondsPerMillisecond);
}
