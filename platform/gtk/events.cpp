// The event queue between GTK's callbacks and the game, the wait between frames, the quit signals and
// the display's loss.
#include <gdk/gdkx.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <csignal>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gtk/backend.h"
#include "platform/gtk/exact_wait.h"

namespace {

std::deque<WindowEvent> pendingEvents;
bool quitRequested = false;
bool displayLost = false;
std::string displayName;              // as the loss names it
std::vector<ModalCloser> openModals;  // innermost last
// A wait has just let GLib dispatch whatever was ready: looking again at once would only find the queue empty.
bool justWaited = false;

bool IsFocusEvent(const WindowEvent& event) {
    return event.kind == WindowEventKind::FocusGained || event.kind == WindowEventKind::FocusLost;
}

// A modal window runs its own loop, which would hold the game until the user closes it: close them all, innermost
// first, so the game's code returns to where it can leave through its saving exit.
void OnQuitSignal() {
    quitRequested = true;
    const std::vector<ModalCloser> closing(openModals.rbegin(), openModals.rend());
    for (const ModalCloser& closer : closing) {
        closer.close(closer.modal);
    }
}

// The game's exit path saves the store, which needs no display, and ends the process: it does not return. Nothing
// on the way may talk to the display again.
void LeaveForLostDisplay() {
    displayLost = true;
    g_printerr("tavrik: the display \"%s\" went away\n", displayName.c_str());
    HandleWindowEvent({WindowEventKind::SessionEnding, Key::Other, 0, 0});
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

// A termination signal's handler can do nothing but note it: it sets the flag and writes a byte to the pipe, whose
// reading end wakes GLib's poll; the loop's source then acts on the flag.
volatile std::sig_atomic_t quitSignalled = 0;
int quitSignalPipe[2] = {-1, -1};

void NoteQuitSignal(int) {
    const int savedErrno = errno;
    quitSignalled = 1;
    const char byte = 0;
    // A full pipe already holds a wake-up, so a write that fails loses nothing.
    [[maybe_unused]] const ssize_t written = write(quitSignalPipe[1], &byte, 1);
    errno = savedErrno;
}

void DrainQuitSignalPipe() {
    char bytes[16];
    while (read(quitSignalPipe[0], bytes, sizeof bytes) > 0) {
    }
}

bool DeadlinePassed() {
    return wakeAtUs >= 0 && g_get_monotonic_time() >= wakeAtUs;
}

// The game's one source in GLib's loop: it ends the frame's wait at its deadline and takes the quit signals. GLib
// goes through every source at each turn of its loop, so the game adds one, not one per signal besides. It tells
// GLib its timeout as each iteration prepares, so a new deadline costs no system call and no wake-up of GLib's own;
// the frame loop itself decides whether the frame is over.
gboolean PrepareLoopSource(GSource*, gint* timeoutMs) {
    if (quitSignalled != 0) {
        *timeoutMs = 0;
        return TRUE;
    }
    if (wakeAtUs < 0) {
        *timeoutMs = -1;
        return FALSE;
    }
    const int64_t remainingUs = wakeAtUs - g_get_monotonic_time();
    *timeoutMs = remainingUs > 0 ? static_cast<gint>((remainingUs + 999) / 1000) : 0;
    return remainingUs <= 0;
}

gboolean CheckLoopSource(GSource*) {
    return quitSignalled != 0 || DeadlinePassed();
}

gboolean DispatchLoopSource(GSource*, GSourceFunc, gpointer) {
    if (DeadlinePassed()) {
        wakeAtUs = -1;
    }
    if (quitSignalled != 0) {
        // Cleared before the pipe is read, so a signal that comes in between is taken at the next turn.
        quitSignalled = 0;
        DrainQuitSignalPipe();
        OnQuitSignal();
    }
    return G_SOURCE_CONTINUE;
}

GSourceFuncs loopSourceFuncs = {PrepareLoopSource, CheckLoopSource, DispatchLoopSource, nullptr, nullptr, nullptr};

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

// The frame's deadline to the microsecond, with the display unwatched while an arrow is held.
gint PollUntilTheDeadline(GPollFD* fds, guint count, gint timeoutMs) {
    const std::optional<timespec> wait = WaitUntilFirstDue(timeoutMs, wakeAtUs);
    if (!wait.has_value()) {
        return g_poll(fds, count, timeoutMs);
    }
    const DisplayUnwatched unwatched(fds, count);
    return PollFor(fds, count, *wait);
}

// Attached once, on the default context, whose nested loops (the dialogs') take the quit signals too. Without the
// pipe, which only a process out of descriptors lacks, a quit signal is taken when the loop next wakes for anything.
void AttachLoopSource() {
    static bool attached = false;
    if (std::exchange(attached, true)) {
        return;
    }
    GSource* source = g_source_new(&loopSourceFuncs, sizeof(GSource));
    // Non-blocking, so that neither the handler's write nor the drain can hold the process.
    if (pipe2(quitSignalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        g_source_add_unix_fd(source, quitSignalPipe[0], G_IO_IN);
    }
    // GLib takes a source's descriptor out of its poll while dispatching it, unless it may recurse, and each change
    // of the poll wakes the loop once more for nothing. Its dispatch stays sound when run again from a nested loop.
    g_source_set_can_recurse(source, TRUE);
    g_source_attach(source, nullptr);
    g_source_unref(source);  // the context keeps it for the process's life
    g_main_context_set_poll_func(nullptr, PollUntilTheDeadline);
}

}  // namespace

void QueueWindowEvent(const WindowEvent& event) {
    pendingEvents.push_back(event);
}

void DropQueuedFocusEvents() {
    pendingEvents.erase(std::remove_if(pendingEvents.begin(), pendingEvents.end(), IsFocusEvent), pendingEvents.end());
}

void InstallQuitSignals() {
    AttachLoopSource();
    struct sigaction action = {};
    action.sa_handler = NoteQuitSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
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

bool PlatformDispatchEvent() {
    // Let GTK translate whatever the display has sent; its callbacks fill the queue (and paint directly).
    if (pendingEvents.empty() && !std::exchange(justWaited, false)) {
        g_main_context_iteration(nullptr, FALSE);
    }
    // A quit signal taken meanwhile ends the game before anything else is handled.
    if (quitRequested || pendingEvents.empty()) {
        return false;
    }
    const WindowEvent event = pendingEvents.front();
    pendingEvents.pop_front();
    HandleWindowEvent(event);
    return true;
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
    AttachLoopSource();
    wakeAtUs = (nowUs / 1000 + remainingMs) * 1000;
    waitingForFrame = true;
    g_main_context_iteration(nullptr, TRUE);
    waitingForFrame = false;
    justWaited = true;
}
