// The event queue between GTK's callbacks and the window procedure, the wait between frames, the quit signals and
// the display's loss.
#include <gdk/gdkx.h>
#include <glib-unix.h>
#include <sys/timerfd.h>
#include <unistd.h>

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
int deadlineTimer = -1;               // a timerfd on the monotonic clock; -1 where the system gives none
int64_t armedDeadlineUs = -1;         // when the timer fires next, while it has not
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

// The deadline source only wakes the loop; the frame loop itself decides whether the frame is over.
gboolean DispatchDeadline(GSource* source, GSourceFunc, gpointer) {
    // Setting a ready time wakes the loop through GLib's own descriptor, so only one that is set is cleared.
    if (g_source_get_ready_time(source) != -1) {
        g_source_set_ready_time(source, -1);
    }
    // One read takes all expirations, so that the descriptor stops being readable; after a wake-up by an event
    // there is nothing to read.
    uint64_t expirations = 0;
    if (deadlineTimer >= 0 && read(deadlineTimer, &expirations, sizeof expirations) > 0) {
        armedDeadlineUs = -1;
    }
    return G_SOURCE_CONTINUE;
}

GSourceFuncs deadlineFuncs = {nullptr, nullptr, DispatchDeadline, nullptr, nullptr, nullptr};

GSource* DeadlineSource() {
    if (deadlineSource == nullptr) {
        deadlineSource = g_source_new(&deadlineFuncs, sizeof(GSource));
        // GLib takes a source's descriptors out of its poll while dispatching it, unless it may recurse, and each
        // removal and return wakes the loop once more through its own descriptor. Reading the timer cannot recurse.
        g_source_set_can_recurse(deadlineSource, TRUE);
        deadlineTimer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (deadlineTimer >= 0) {
            g_source_add_unix_fd(deadlineSource, deadlineTimer, G_IO_IN);
        }
        g_source_attach(deadlineSource, nullptr);
    }
    return deadlineSource;
}

// GLib polls with a timeout in whole milliseconds, rounded up, so a ready time alone wakes the loop up to a
// millisecond late; the timerfd wakes it at the microsecond. GLib's monotonic time is CLOCK_MONOTONIC.
void WakeAt(int64_t monotonicUs) {
    GSource* source = DeadlineSource();
    if (deadlineTimer >= 0 && monotonicUs == armedDeadlineUs) {
        return;  // a wait that an event ended: the timer is still set for the same moment
    }
    const itimerspec at = {{0, 0}, {static_cast<time_t>(monotonicUs / 1000000), (monotonicUs % 1000000) * 1000}};
    if (deadlineTimer >= 0 && timerfd_settime(deadlineTimer, TFD_TIMER_ABSTIME, &at, nullptr) == 0) {
        armedDeadlineUs = monotonicUs;
    } else {
        g_source_set_ready_time(source, monotonicUs);
    }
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
    g_main_context_iteration(nullptr, TRUE);
    justWaited = true;
}
