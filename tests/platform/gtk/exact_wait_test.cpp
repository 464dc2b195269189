// Waiting to the microsecond: only when the deadline is the first thing GLib would wait for, and then for what is
// left of it.
#include <gtest/gtest.h>

#include "platform/gtk/exact_wait.h"

namespace {

constexpr int64_t kMicrosecondsPerSecond = 1000000;

int64_t Microseconds(const timespec& wait) {
    return static_cast<int64_t>(wait.tv_sec) * kMicrosecondsPerSecond + wait.tv_nsec / 1000;
}

TEST(ExactWait, GlibPollsItselfWhenTheDeadlineIsNotWhatItWaitsFor) {
    const int64_t now = g_get_monotonic_time();
    struct Case {
        const char* what;
        gint timeoutMs;
        int64_t deadlineUs;
    };
    for (const Case& c : {Case{"no deadline", -1, -1}, Case{"no deadline, a timeout", 30, -1},
                          Case{"GLib does not wait", 0, now + 5000}, Case{"a timeout due first", 2, now + 5000000}}) {
        EXPECT_FALSE(WaitUntilFirstDue(c.timeoutMs, c.deadlineUs).has_value()) << c.what;
    }
}

TEST(ExactWait, TheWaitIsWhatIsLeftOfTheDeadline) {
    struct Case {
        const char* what;
        gint timeoutMs;
        int64_t fromNowUs;
    };
    // GLib's own timeout is the deadline's rounded up, or none at all when nothing else is due.
    for (const Case& c : {Case{"GLib's timeout rounded up", 2501, 2500300}, Case{"no other timeout", -1, 7250000},
                          Case{"as long as GLib's timeout", 3000, 3000000}}) {
        const int64_t before = g_get_monotonic_time();
        const std::optional<timespec> wait = WaitUntilFirstDue(c.timeoutMs, before + c.fromNowUs);
        const int64_t after = g_get_monotonic_time();
        ASSERT_TRUE(wait.has_value()) << c.what;
        EXPECT_GE(wait->tv_nsec, 0) << c.what;
        EXPECT_LT(wait->tv_nsec, 1000000000) << c.what;
        EXPECT_LE(Microseconds(*wait), c.fromNowUs) << c.what;
        EXPECT_GE(Microseconds(*wait), c.fromNowUs - (after - before)) << c.what;
    }
}

TEST(ExactWait, APassedDeadlineIsNoWait) {
    const std::optional<timespec> wait = WaitUntilFirstDue(-1, g_get_monotonic_time() - 1000);
    ASSERT_TRUE(wait.has_value());
    EXPECT_EQ(Microseconds(*wait), 0);
}

}  // namespace
