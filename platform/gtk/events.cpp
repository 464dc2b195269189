// The event queue between GTK's callbacks and the window procedure, the wait between frames, the quit signals and
// the display's loss.
#include <gdk/gdkx.h>
#include <glib-unix.h>
#include <poll.h>

#include <ctime>

#include <algorithm>
#include <csignal>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/gtk/backend.h"

namespace {

std::deque<WindowEvent> pendingEvents;
bool quitRequested = false;
bool displayLost = false;
std::string displayName;  // as the loss names it
GSource* deadlineSource = nullptr;
std::vector<ModalCloser> openModals;  // innermost last
// A wait has just let GLib dispatch whatever was ready: looking again at once would only find the queue empty.
bool justWaited = false;

bool IsFocusEvent(const WindowEvent& event) {
    return event.kind == WindowEventKind::FocusGained || event.kind == WindowEventKind::FocusLost;
}

// A modal window runs its own loop, which would hold the game until the user closes it: close them all, innermost
// first, so the game's code returns to where it can leave through its saving exit.
gboolean OnQuitSignal(gpointer) {
    quitRequested = true;
    const std::vector<ModalCloser> closing(openModals.rbegin(), openModals.rend());
    for (const ModalCloser& closer : closing) {
        closer.close(closer.modal);
    }
    return G_SOURCE_CONTINUE;
}

// The game's exit path saves the store, which needs no display, and ends the process: it does not return. Nothing
// on the way may talk to the display again.
void LeaveForLostDisplay() {
    displayLost = true;
    g_printerr("tavrik: the display \"%s\" went away\n", displayName.c_str());
    MainWndProc({WindowEventKind::SessionEnding, Key::Other, 0, 0});
}

// Xlib ends the process when such a handler returns, so it never does.
int OnX11DisplayLoss(Display*) {
    LeaveForLostDisplay();
    return 0;
}

// GDK ends a Wayland client whose compositor went away with _exit(1) right after a message of its own, which is the
// only word a program gets of it.
bool TellsOfLostWaylandConnection(const gchar* message) {
    return g_str_has_prefix(message, "Error reading events from display") ||
           g_str_has_prefix(message, "Lost connection to Wayland compositor") ||
           g_strrstr(message, "dispatching to Wayland display") != nullptr;
}

// GDK logs through GLib's structured log, so its message is read from the one writer of the process.
GLogWriterOutput WriteLog(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
    const GLogWriterOutput written = g_log_writer_default(level, fields, count, data);
    const gchar* domain = nullptr;
    const gchar* message = nullptr;
    for (gsize i = 0; i < count; ++i) {
        if (g_strcmp0(fields[i].key, "GLIB_DOMAIN") == 0) {
            domain = static_cast<const gchar*>(fields[i].value);
        } else if (g_strcmp0(fields[i].key, "MESSAGE") == 0) {
            message = static_cast<const gchar*>(fields[i].value);
        }
    }
    if (!displayLost && g_strcmp0(domain, "Gdk") == 0 && message != nullptr && TellsOfLostWaylandConnection(message)) {
        LeaveForLostDisplay();
    }
    return written;
}

// When the frame's wait is to end, in GLib's monotonic microseconds (CLOCK_MONOTONIC); -1 while no wait is due.
int64_t wakeAtUs = -1;

// The deadline source only wakes the loop; the frame loop itself decides whether the frame is over. It tells GLib
// its timeout as each iteration prepares, so a new deadline costs no system call and no wake-up of GLib's own.
gboolean PrepareDeadline(GSource*, gint* timeoutMs) {
    if (wakeAtUs < 0) {
        *timeoutMs = -1;
        return FALSE;
    }
    const int64_t remainingUs = wakeAtUs - g_get_monotonic_time();
    *timeoutMs = remainingUs > 0 ? static_cast<gint>((remainingUs + 999) / 1000) : 0;
    return remainingUs <= 0;
}

gboolean CheckDeadline(GSource*) {
    return wakeAtUs >= 0 && g_get_monotonic_time() >= wakeAtUs;
}

gboolean DispatchDeadline(GSource*, GSourceFunc, gpointer) {
    wakeAtUs = -1;
    return G_SOURCE_CONTINUE;
}

GSourceFuncs deadlineFuncs = {PrepareDeadline, CheckDeadline, DispatchDeadline, nullptr, nullptr, nullptr};

// True while the frame loop waits for its deadline, as opposed to any other turn of GLib's loop.
bool waitingForFrame = false;

// The X server's connection; -1 on Wayland, whose key repeat GDK makes itself.
int X11ConnectionFd() {
    static const int fd = DisplayIsX11() ? ConnectionNumber(GDK_DISPLAY_XDISPLAY(gdk_display_get_default())) : -1;
    return fd;
}

// While an arrow is held, the X server sends its auto-repeat some 25 times a second, and each would wake the wait
// only to be dropped. What else comes meanwhile is read when the wait ends, before the next frame, where it would
// first show anyway: so that wait does not watch the display. The display's descriptor keeps its place in `fds`,
// asking for nothing.
class DisplayUnwatched {
public:
    DisplayUnwatched(GPollFD* fds, guint count) {
        if (!waitingForFrame || !ArrowKeyHeld() || X11ConnectionFd() < 0) {
            return;
        }
        for (guint i = 0; i < count; ++i) {
            if (fds[i].fd == X11ConnectionFd()) {
                display_ = &fds[i];
                events_ = std::exchange(display_->events, 0);
                break;
            }
        }
    }
    ~DisplayUnwatched() {
        if (display_ != nullptr) {
            display_->events = events_;
        }
    }
    DisplayUnwatched(const DisplayUnwatched&) = delete;
    DisplayUnwatched& operator=(const DisplayUnwatched&) = delete;

private:
    GPollFD* display_ = nullptr;
    gushort events_ = 0;
};

// GLib polls with a timeout in whole milliseconds, rounded up, which would end a frame up to a millisecond late;
// when the deadline is the first thing due, the poll waits until it to the microsecond instead. GPollFD is struct
// pollfd on Unix, as GLib's own poll takes it.
static_assert(sizeof(GPollFD) == sizeof(pollfd));
gint PollUntilTheDeadline(GPollFD* fds, guint count, gint timeoutMs) {
    if (wakeAtUs < 0 || timeoutMs == 0) {
        return g_poll(fds, count, timeoutMs);
    }
    const int64_t remainingUs = std::max<int64_t>(wakeAtUs - g_get_monotonic_time(), 0);
    if (timeoutMs > 0 && remainingUs > static_cast<int64_t>(timeoutMs) * 1000) {
        return g_poll(fds, count, timeoutMs);  // something else is due first
    }
    const DisplayUnwatched unwatched(fds, count);
    const timespec wait = {static_cast<time_t>(remainingUs / 1000000), static_cast<long>(remainingUs % 1000000) * 1000};
    return ppoll(reinterpret_cast<pollfd*>(fds), count, &wait, nullptr);
}

void WakeAt(int64_t monotonicUs) {
    if (deadlineSource == nullptr) {
        deadlineSource = g_source_new(&deadlineFuncs, sizeof(GSource));
        g_source_attach(deadlineSource, nullptr);
        g_main_context_set_poll_func(nullptr, PollUntilTheDeadline);
    }
    wakeAtUs = monotonicUs;
}

// Takes the next event worth dispatching; focus events that repeat the current state are dropped here.
bool TakePendingEvent(WindowEvent* event) {
    while (!pendingEvents.empty()) {
        *event = pendingEvents.front();
        pendingEvents.pop_front();
        if (!IsRedundantFocusEvent(*event)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void QueueWindowEvent(const WindowEvent& event) {
    pendingEvents.push_back(event);
}

void DropQueuedFocusEvents() {
    pendingEvents.erase(std::remove_if(pendingEvents.begin(), pendingEvents.end(), IsFocusEvent), pendingEvents.end());
}

void InstallQuitSignals() {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        g_unix_signal_add(signal, OnQuitSignal, nullptr);
    }
}

// GDK's own handler of a lost X server ends the process with exit(1) and says nothing; on Wayland it says why
// and ends the process at once.
void EndGameOnDisplayLoss(GdkDisplay* display) {
    displayName = gdk_display_get_name(display);
    if (GDK_IS_X11_DISPLAY(display)) {
        XSetIOErrorHandler(OnX11DisplayLoss);
    } else {
        g_log_set_writer_func(WriteLog, nullptr, nullptr);
    }
}

bool DisplayLost() {
    return displayLost;
}

bool DisplayIsX11() {
    return GDK_IS_X11_DISPLAY(gdk_display_get_default());
}

bool OpenModal(ModalCloser closer) {
    openModals.push_back(closer);
    return !quitRequested;
}

void CloseModal() {
    openModals.pop_back();
}

bool PlatformQuitRequested() {
    return quitRequested;
}

PumpResult PlatformPumpEvent() {
    if (quitRequested) {
        return PumpResult::Quit;
    }
    // Let GTK translate whatever the display has sent; its callbacks fill the queue (and paint directly).
    if (pendingEvents.empty() && !std::exchange(justWaited, false)) {
        g_main_context_iteration(nullptr, FALSE);
    }
    if (quitRequested) {
        return PumpResult::Quit;
    }
    WindowEvent event;
    if (!TakePendingEvent(&event)) {
        return PumpResult::Nothing;
    }
    if (IsFocusEvent(event)) {
        DeliverFocus(event.kind == WindowEventKind::FocusGained);
    } else {
        MainWndProc(event);
    }
    return PumpResult::Dispatched;
}

void PlatformWaitForEvent(uint32_t deadline) {
    if (!pendingEvents.empty() || quitRequested) {
        return;
    }
    const int64_t nowUs = g_get_monotonic_time();
    const auto remainingMs = static_cast<int32_t>(deadline - static_cast<uint32_t>(nowUs / 1000));
    if (remainingMs <= 0) {
        return;
    }
    // The tick count turns to `deadline` at the start of that millisecond; wake exactly then, not a rounded
    // millisecond timeout later.
    WakeAt((nowUs / 1000 + remainingMs) * 1000);
    waitingForFrame = true;
    g_main_context_iteration(nullptr, TRUE);
    waitingForFrame = false;
    justWaited = true;
}
