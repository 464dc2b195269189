// Opt-in time stamps for measuring the game from outside: TAVRIK_FRAME_LOG=<file> appends one line
// "frame <monotonic microseconds>" per composed frame and one line "mapped <wall-clock microseconds since 1970>"
// when the main window is first shown. Without the variable nothing is written.
#include <cstdio>
#include <cstdlib>

#include "platform/win32/backend.h"

namespace {

FILE* OpenLog() {
    static FILE* log = nullptr;
    static bool opened = false;
    if (!opened) {
        opened = true;
        if (const char* path = std::getenv("TAVRIK_FRAME_LOG")) {
            log = std::fopen(path, "a");
        }
        // Unbuffered, so that a reader sees each frame as it happens (the C runtime has no line buffering); each
        // line goes out in one write.
        if (log != nullptr) {
            std::setvbuf(log, nullptr, _IONBF, 0);
        }
    }
    return log;
}

// FILETIME counts 100 ns steps from 1601; the script compares with the Unix clock.
int64_t WallClockMicroseconds() {
    constexpr int64_t kFrom1601To1970 = 11644473600LL * 1000000;
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    const int64_t ticks = (static_cast<int64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return ticks / 10 - kFrom1601To1970;
}

void WriteLine(FILE* log, const char* word, int64_t microseconds) {
    char line[48];
    const int length = std::snprintf(line, sizeof line, "%s %lld\n", word, static_cast<long long>(microseconds));
    std::fwrite(line, 1, static_cast<size_t>(length), log);
}

}  // namespace

void win32::LogFrameTime() {
    if (FILE* log = OpenLog()) {
        WriteLine(log, "frame", MicrosecondsNow());
    }
}

void win32::LogWindowMapped() {
    static bool logged = false;
    if (logged) {
        return;
    }
    logged = true;
    if (FILE* log = OpenLog()) {
        WriteLine(log, "mapped", WallClockMicroseconds());
    }
}
