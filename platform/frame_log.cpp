// The frame log's lines and where they go (the variable's file, or a backend's writer); each backend supplies its own
// clocks.
#include "platform/frame_log.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

FrameLogLines heldLines;
FILE* logFile = nullptr;
void (*writeLines)(std::string_view lines) = nullptr;
bool writerChosen = false;

void WriteHeldLines() {
    if (const std::string_view lines = heldLines.Held(); writeLines != nullptr && !lines.empty()) {
        writeLines(lines);
    }
    heldLines.Clear();
}

void WriteToFile(std::string_view lines) {
    std::fwrite(lines.data(), 1, lines.size(), logFile);
}

// Whether the log is on; without a backend's writer, the variable's file is opened at the first call.
bool LogOn() {
    if (!writerChosen) {
        if (const char* path = std::getenv("TAVRIK_FRAME_LOG")) {
            logFile = std::fopen(path, "a");
        }
        // Unbuffered: the held lines go out in one write, so that a reader never sees part of a line (the Windows C
        // runtime has no line buffering).
        if (logFile != nullptr) {
            std::setvbuf(logFile, nullptr, _IONBF, 0);
            SendFrameLogTo(WriteToFile);
        }
        writerChosen = true;
    }
    return writeLines != nullptr;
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
    if (LogOn() && heldLines.AddFrame(monotonicMicroseconds)) {
        WriteHeldLines();
    }
}

void LogMappedOnce(int64_t wallClockMicroseconds) {
    static bool logged = false;
    if (!logged && LogOn()) {
        heldLines.AddMapped(wallClockMicroseconds);
        WriteHeldLines();
    }
    logged = true;
}

void SendFrameLogTo(void (*write)(std::string_view lines)) {
    writerChosen = true;
    writeLines = write;
    // Whatever is held when the game ends is written then.
    std::atexit(WriteHeldLines);
}
