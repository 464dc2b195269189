// The game's clocks: frames are timed with the performance counter, since GetTickCount moves in 10 to 16 ms steps
// whatever the timer period; the random seed still comes from GetTickCount.
#include "platform/platform.h"
#include "platform/win32/backend.h"

namespace {

int64_t CounterFrequency() {
    static const int64_t frequency = [] {
        LARGE_INTEGER value;
        QueryPerformanceFrequency(&value);
        return value.QuadPart;
    }();
    return frequency;
}

}  // namespace

int64_t win32::MicrosecondsNow() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    const int64_t frequency = CounterFrequency();
    // Whole seconds and the rest apart, so that the product cannot overflow after a long uptime.
    return counter.QuadPart / frequency * 1000000 + counter.QuadPart % frequency * 1000000 / frequency;
}

uint32_t PlatformTickCount() {
    return static_cast<uint32_t>(win32::MicrosecondsNow() / 1000);
}

uint32_t PlatformSeedTickCount() {
    return GetTickCount();
}
