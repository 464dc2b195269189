#include "platform/frame_log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// The lines of a log fed a frame every `period` microseconds for `frames` frames, as the file would hold them;
// each write is checked to hand out whole lines, none of which waited longer than allowed.
std::string LogOfSteadyFrames(int64_t period, int frames, int* writes) {
    FrameLogLines lines;
    std::string file;
    *writes = 0;
    int64_t firstHeld = -1;
    for (int i = 0; i < frames; ++i) {
        const int64_t now = 1000000 + i * period;
        if (firstHeld < 0) {
            firstHeld = now;
        }
        if (lines.AddFrame(now)) {
            const std::string_view held = lines.Held();
            EXPECT_EQ(held.back(), '\n') << "period " << period << ", frame " << i;
            EXPECT_LE(now - firstHeld, FrameLogLines::kLongestWaitUs) << "period " << period << ", frame " << i;
            file += held;
            lines.Clear();
            ++*writes;
            firstHeld = -1;
        }
    }
    file += lines.Held();
    return file;
}

}  // namespace

TEST(FrameLogLines, HoldsEveryFrameInOrderAndNoneLongerThanTheWaitAtASteadyRate) {
    // 1 us apart, far more lines than the buffer holds arrive within the wait; 101 ms is the slowest frame delay.
    for (const int64_t period : {int64_t{1}, int64_t{1000}, int64_t{10000}, int64_t{30000}, int64_t{101000}}) {
        const int frames = 3000;
        int writes = 0;
        const std::string file = LogOfSteadyFrames(period, frames, &writes);
        std::string expected;
        for (int i = 0; i < frames; ++i) {
            expected += "frame " + std::to_string(1000000 + i * period) + "\n";
        }
        EXPECT_EQ(file, expected) << "period " << period;
        if (period < FrameLogLines::kLongestWaitUs / 2) {
            EXPECT_LE(writes, frames / 2) << "period " << period << ": the lines are not gathered";
        }
    }
}

TEST(FrameLogLines, TheMappedLineFollowsTheFramesHeldAndAnyNumberFitsItsLine) {
    FrameLogLines lines;
    EXPECT_TRUE(lines.AddFrame(1000)) << "the first frame, with no period to go by";
    lines.Clear();
    EXPECT_FALSE(lines.AddFrame(2000));
    lines.AddMapped(std::numeric_limits<int64_t>::min());
    lines.AddMapped(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(lines.Held(), "frame 2000\nmapped -9223372036854775808\nmapped 9223372036854775807\n");
}
