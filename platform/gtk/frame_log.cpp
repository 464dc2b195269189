// Opt-in time stamps for measuring the game from outside: TAVRIK_FRAME_LOG=<file> appends one line
// "frame <monotonic microseconds>" per composed frame and one line "mapped <wall-clock microseconds>" when the
// main window first appears. Without the variable nothing is written.
#include <glib.h>

#include <cstdio>
#include <cstdlib>

#include "platform/gtk/backend.h"

namespace {

FILE* OpenLog() {
    static FILE* log = nullptr;
    static bool opened = false;
    if (!opened) {
        opened = true;
        if (const char* path = std::getenv("TAVRIK_FRAME_LOG")) {
            log = std::fopen(path, "a");
        }
        // Line by line, so that a reader sees each frame as it happens.
        if (log != nullptr) {
            std::setvbuf(log, nullptr, _IOLBF, 0);
        }
    }
    return log;
}

}  // namespace

void LogFrameTime() {
    if (FILE* log = OpenLog()) {
        std::fprintf(log, "frame %lld\n", static_cast<long long>(g_get_monotonic_time()));
    }
}

void LogWindowMapped() {
    static bool logged = false;
    if (logged) {
        return;
    }
    logged = true;
    if (FILE* log = OpenLog()) {
        std::fprintf(log, "mapped %lld\n", static_cast<long long>(g_get_real_time()));
    }
}
