// Headless clock: time stands still unless the test moves it or the frame loop waits with nothing arrived.
#include <optional>

#include "platform/headless/backend.h"
#include "platform/headless/headless.h"

namespace {
constexpr uint32_t kStartTime = 1000;
uint32_t now = kStartTime;
std::optional<uint32_t> seedTime;  // the system's own tick count, where the test sets it apart from the frame clock
}  // namespace

void ResetHeadlessClock() {
    now = kStartTime;
    seedTime.reset();
}

void HeadlessSetTime(uint32_t time) {
    now = time;
}
void HeadlessAdvanceTime(uint32_t milliseconds) {
    now += milliseconds;
}
void HeadlessSetSeedTime(uint32_t time) {
    seedTime = time;
}

uint32_t PlatformTickCount() {
    return now;
}

uint32_t PlatformSeedTickCount() {
    return seedTime.value_or(now);
}

// The frame log's clocks follow the virtual one.
int64_t PlatformMonotonicMicroseconds() {
    return int64_t{now} * 1000;
}
int64_t PlatformWallClockMicroseconds() {
    return PlatformMonotonicMicroseconds();
}
