// The frame log's clocks on Windows: the performance counter, and the precise system time as Unix microseconds.
#include "platform/platform.h"
#include "platform/win32/backend.h"

namespace {

// FILETIME counts 100 ns steps from 1601; the script compares with the Unix clock.
int64_t WallClockMicroseconds() {
    constexpr int64_t kFrom1601To1970 = 11644473600LL * 1000000;
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    const int64_t ticks = (static_cast<int64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return ticks / 10 - kFrom1601To1970;
}

}  // namespace

int64_t PlatformMonotonicMicroseconds() {
    return win32::MicrosecondsNow();
}

int64_t PlatformWallClockMicroseconds() {
    return WallClockMicroseconds();
}
