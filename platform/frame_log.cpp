// The frame log's file and lines; each backend supplies its own clocks.
#include "platform/frame_log.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

FrameLogLines heldLines;

void WriteHeldLines();

FILE* OpenedLog() {
    static FILE* log = nullptr;
    static bool opened = false;
    if (!opened) {
        opened = true;
        if (const char* path = std::getenv("TAVRIK_FRAME_LOG")) {
            log = std::fopen(path, "a");
        }
        // Unbuffered: the held lines go out in one write, so that a reader never sees part of a line (the Windows C
        // runtime has no line buffering). Whatever is held when the game ends is written then.
        if (log != nullptr) {
            std::setvbuf(log, nullptr, _IONBF, 0);
            std::atexit(WriteHeldLines);
        }
    }
    return log;
}

void WriteHeldLines() {
    const std::string_view lines = heldLines.Held();
    if (FILE* log = OpenedLog(); log != nullptr && !lines.empty()) {
        std::fwrite(lines.data(), 1, lines.size(), log);
    }
    heldLines.Clear();
}

}  // namespace

void FrameLogLines::Add(std::string_view word, int64_t microseconds) {
    char* const start = text_ + length_;
    std::memcpy(start, word.data(), word.size());
    char* end = start + word.size();
    *end++ = ' ';
    end = std::to_chars(end, text_ + sizeof text_, microseconds).ptr;
    *end++ = '\n';
    length_ += static_cast<size_t>(end - start);
}

bool FrameLogLines::AddFrame(int64_t monotonicMicroseconds) {
    if (length_ == 0) {
        firstHeldFrameUs_ = monotonicMicroseconds;
    }
    Add("frame", monotonicMicroseconds);
    // The next frame is expected one period on: were the lines held until then, the first would wait too long. The
    // first frame, with no period to go by, is written at once.
    const bool firstFrame = !framesSeen_;
    const int64_t period = monotonicMicroseconds - lastFrameUs_;
    framesSeen_ = true;
    lastFrameUs_ = monotonicMicroseconds;
    return firstFrame || monotonicMicroseconds - firstHeldFrameUs_ + period > kLongestWaitUs ||
           length_ + kLongestLine > sizeof text_;
}

void FrameLogLines::AddMapped(int64_t wallClockMicroseconds) {
    Add("mapped", wallClockMicroseconds);
}

void LogFrame(int64_t monotonicMicroseconds) {
    if (OpenedLog() != nullptr && heldLines.AddFrame(monotonicMicroseconds)) {
        WriteHeldLines();
    }
}

void LogMappedOnce(int64_t wallClockMicroseconds) {
    static bool logged = false;
    if (!logged && OpenedLog() != nullptr) {
        heldLines.AddMapped(wallClockMicroseconds);
        WriteHeldLines();
    }
    logged = true;
}
