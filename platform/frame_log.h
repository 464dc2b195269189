// Opt-in time stamps for measuring the game from outside, written by the shell: TAVRIK_FRAME_LOG=<file>
// appends one line "frame <monotonic microseconds>" per presented frame and one line "mapped <wall-clock
// microseconds since 1970>" when the main window first appears. Without the variable nothing is written, unless the
// backend hands the lines elsewhere (SendFrameLogTo).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The shell, at every frame it presents, with the backend's monotonic clock.
void LogFrame(int64_t monotonicMicroseconds);
// The shell, when the main window shows; only the first call writes.
void LogMappedOnce(int64_t wallClockMicroseconds);
// A backend at start-up, before the first frame, where a file would not do (a page's standard output makes a console
// message of every line): the log is on, and its lines go to `write` instead of the file, as the file gets them.
void SendFrameLogTo(void (*write)(std::string_view lines));

// The log's lines not yet written. One write a frame would cost more than the rest of an idle frame, so frame lines
// are gathered and written a few at a time, yet at a steady frame rate none waits longer than kLongestWaitUs: readers
// poll the file and wait for frames as they happen. The mapped line, which a reader waits for at start-up, and the
// lines before it are written at once. Only whole lines are ever handed out.
class FrameLogLines {
public:
    static constexpr int64_t kLongestWaitUs = 50000;

    // True when the held lines are to be written now.
    bool AddFrame(int64_t monotonicMicroseconds);
    // The held lines are to be written now.
    void AddMapped(int64_t wallClockMicroseconds);
    std::string_view Held() const { return {text_, length_}; }
    // After the held lines were written.
    void Clear() { length_ = 0; }

private:
    static constexpr size_t kLongestLine = 32;  // "mapped " and the 20 characters of the lowest int64_t, a line end

    void Add(std::string_view word, int64_t microseconds);

    char text_[4096] = {};
    size_t length_ = 0;
    int64_t firstHeldFrameUs_ = 0;
    int64_t lastFrameUs_ = 0;
    bool framesSeen_ = false;
};
