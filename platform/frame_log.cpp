// The frame log's file and lines; each backend supplies its own clocks.
#include "platform/frame_log.h"

#include <cstdio>
#include <cstdlib>

namespace {

FILE* OpenLog() {
    static FILE* log = nullptr;
    static bool opened = false;
    if (!opened) {
        opened = true;
        if (const char* path = std::getenv("TAVRIK_FRAME_LOG")) {
            log = std::fopen(path, "a");
        }
        // Unbuffered, and each line goes out in one write, so that a reader sees each frame as it happens (the
        // Windows C runtime has no line buffering).
        if (log != nullptr) {
            std::setvbuf(log, nullptr, _IONBF, 0);
        }
    }
    return log;
}

void WriteLine(const char* word, int64_t microseconds) {
    if (FILE* log = OpenLog()) {
        char line[48];
        const int length = std::snprintf(line, sizeof line, "%s %lld\n", word, static_cast<long long>(microseconds));
        std::fwrite(line, 1, static_cast<size_t>(length), log);
    }
}

}  // namespace

void LogFrame(int64_t monotonicMicroseconds) {
    WriteLine("frame", monotonicMicroseconds);
}

void LogMappedOnce(int64_t wallClockMicroseconds) {
    static bool logged = false;
    if (!logged) {
        logged = true;
        WriteLine("mapped", wallClockMicroseconds);
    }
}
