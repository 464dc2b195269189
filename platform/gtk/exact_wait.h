// Waiting to the microsecond in GLib's loop, for the game and for the floors it is measured against.
#pragma once

#include <glib.h>
#include <poll.h>

#include <cstdint>
#include <ctime>
#include <optional>

// GLib polls with a timeout in whole milliseconds, rounded up, which would end a frame up to a millisecond late.
// When `deadlineUs` (GLib's monotonic clock; negative for none) is the first thing due by GLib's `timeoutMs`, this is
// the wait until it, to the microsecond; otherwise nothing, and GLib's own poll is the one to run.
std::optional<timespec> WaitUntilFirstDue(gint timeoutMs, int64_t deadlineUs);

// GPollFD is struct pollfd on Unix, as GLib's own poll takes it.
static_assert(sizeof(GPollFD) == sizeof(pollfd));
inline gint PollFor(GPollFD* fds, guint count, const timespec& wait) {
    return ppoll(reinterpret_cast<pollfd*>(fds), count, &wait, nullptr);
}
