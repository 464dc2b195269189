// The frame log's clocks on GTK: GLib's monotonic and wall clocks, both in microseconds.
#include <glib.h>

#include "platform/frame_log.h"
#include "platform/gtk/backend.h"

void LogFrameTime() {
    LogFrame(g_get_monotonic_time());
}

void LogWindowMapped() {
    LogMappedOnce(g_get_real_time());
}
