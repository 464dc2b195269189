/*
 * Turns an absolute deadline into the relative timeout ppoll takes, or declines.
 */
#include "platform/gtk/exact_wait.h"

#include <algorithm>

std::optional<timespec> WaitUntilFirstDue(gint timeoutMs, int64_t deadlineUs) {
    if (deadlineUs < 0 || timeoutMs == 0) {
        return std::nullopt;
    }
    // A deadline already passed gives a zero wait, since ppoll rejects negative times.
    const int64_t remainingUs = std::max<int64_t>(deadlineUs - g_get_monotonic_time(), 0);
    if (timeoutMs > 0 && remainingUs > static_cast<int64_t>(timeoutMs) * 1000) {
        return std::nullopt;  // something else is due first
    }
    // 1500000 us gives 1 s and 500000000 ns.
    return timespec{static_cast<time_t>(remainingUs / 1000000), static_cast<long>(remainingUs % 1000000) * 1000};
}
