// The main window's focus as the window procedure sees it: one gain or loss per change, also where the system
// sends none (no window manager) and while modal dialogs are open.
#include "platform/gtk/backend.h"

namespace {

// Long enough for a window manager to hand over the focus, short enough not to be noticed without one.
constexpr guint kFocusWaitMs = 250;

bool deliveredGained = false;  // the state the window procedure was last told
bool nativeFocus = false;      // what the system last said
int modalDepth = 0;

gboolean OnFocusWaitOver(gpointer timedOut) {
    *static_cast<bool*>(timedOut) = true;
    return G_SOURCE_REMOVE;
}

}  // namespace

void NoteNativeFocus(bool gained) {
    nativeFocus = gained;
    // While a modal session runs it decides the main window's focus; the system's own reports come in any order.
    if (modalDepth > 0) {
        return;
    }
    if (!gained) {
        ReleaseArrowKeys();
    }
    QueueWindowEvent({gained ? WindowEventKind::FocusGained : WindowEventKind::FocusLost, Key::Other, 0, 0});
}

void DeliverFocus(bool gained) {
    if (gained == deliveredGained) {
        return;
    }
    deliveredGained = gained;
    MainWndProc({gained ? WindowEventKind::FocusGained : WindowEventKind::FocusLost, Key::Other, 0, 0});
}

bool IsRedundantFocusEvent(const WindowEvent& event) {
    if (event.kind == WindowEventKind::FocusGained) {
        return deliveredGained;
    }
    if (event.kind == WindowEventKind::FocusLost) {
        return !deliveredGained;
    }
    return false;
}

void WaitForNativeFocus() {
    bool timedOut = false;
    const guint timer = g_timeout_add(kFocusWaitMs, OnFocusWaitOver, &timedOut);
    while (!nativeFocus && !timedOut) {
        g_main_context_iteration(nullptr, TRUE);
    }
    if (!timedOut) {
        g_source_remove(timer);
    }
}

void BeginModalSession() {
    if (modalDepth++ > 0 || !MainWindowShown()) {
        return;
    }
    DropQueuedFocusEvents();
    DeliverFocus(false);
}

void EndModalSession() {
    if (--modalDepth > 0 || !MainWindowShown()) {
        return;
    }
    gtk_window_present(MainGtkWindow());
    WaitForNativeFocus();
    DropQueuedFocusEvents();
    DeliverFocus(true);
}
