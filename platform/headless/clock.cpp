// Headless clock: time stands still unless the test moves it or the frame loop waits with nothing arrived.
#include "platform/headless/backend.h"
#include "platform/headless/headless.h"

namespace {
constexpr uint32_t kStartTime = 1000;
uint32_t now = kStartTime;
}  // namespace

void ResetHeadlessClock() {
    now = kStartTime;
}

void HeadlessSetTime(uint32_t time) {
    now = time;
}
void HeadlessAdvanceTime(uint32_t milliseconds) {
    now += milliseconds;
}

uint32_t PlatformTickCount() {
    return now;
}

uint32_t PlatformSeedTickCount() {
    return now;
}
