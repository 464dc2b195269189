// Opt-in time stamps for measuring the game from outside, shared by the backends: TAVRIK_FRAME_LOG=<file>
// appends one line "frame <monotonic microseconds>" per presented frame and one line "mapped <wall-clock
// microseconds since 1970>" when the main window first appears. Without the variable nothing is written.
#pragma once

#include <cstdint>

// A backend's present call, every frame, with its monotonic clock.
void LogFrame(int64_t monotonicMicroseconds);
// A backend, when the main window shows; only the first call writes.
void LogMappedOnce(int64_t wallClockMicroseconds);
