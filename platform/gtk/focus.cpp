// The main window's focus as the window procedure sees it: one gain or loss per change, also while modal dialogs
// are open. On X11 it is read from the display's own focus events, so that a window manager's grab (moving the
// window) does not count as a loss, as it does not on Windows.
#include <gdk/gdkx.h>
#include <X11/extensions/XInput2.h>

#include "platform/gtk/backend.h"

namespace {

bool deliveredGained = false;  // the state the window procedure was last told
int modalDepth = 0;

// A grab takes the keyboard for as long as it lasts (a move or resize by the window manager, a menu), and the
// window stays the active one meanwhile; so do focus changes inside the window or to and from the pointer's root.
bool IsRealFocusChange(int mode, int detail) {
    // XInput 2 also reports passive grabs, such as a window manager's key bindings taking the keyboard.
    const bool grab =
        mode == NotifyGrab || mode == NotifyUngrab || mode == XINotifyPassiveGrab || mode == XINotifyPassiveUngrab;
    const bool crossesWindows = detail == NotifyAncestor || detail == NotifyVirtual || detail == NotifyNonlinear ||
                                detail == NotifyNonlinearVirtual;
    return !grab && crossesWindows;
}

void NoteNativeFocus(bool gained) {
    // While a modal session runs it decides the main window's focus; the system's own reports come in any order.
    if (modalDepth > 0) {
        return;
    }
    QueueWindowEvent({gained ? WindowEventKind::FocusGained : WindowEventKind::FocusLost, Key::Other, 0, 0});
}

// GDK's own focus events report a grab as a loss, so on X11 the display's events are read before GDK sees them,
// whether they come from the core protocol or from XInput 2.
GdkFilterReturn FilterX11Focus(GdkXEvent* native, GdkEvent*, gpointer window) {
    const auto* event = static_cast<XEvent*>(native);
    const Window ours = GDK_WINDOW_XID(gtk_widget_get_window(GTK_WIDGET(window)));
    if ((event->type == FocusIn || event->type == FocusOut) && event->xfocus.window == ours &&
        IsRealFocusChange(event->xfocus.mode, event->xfocus.detail)) {
        NoteNativeFocus(event->type == FocusIn);
    }
    const XGenericEventCookie& cookie = event->xcookie;
    if (event->type == GenericEvent && (cookie.evtype == XI_FocusIn || cookie.evtype == XI_FocusOut) &&
        cookie.data != nullptr) {
        const auto* focus = static_cast<const XIFocusInEvent*>(cookie.data);
        if (focus->event == ours && IsRealFocusChange(focus->mode, focus->detail)) {
            NoteNativeFocus(cookie.evtype == XI_FocusIn);
        }
    }
    return GDK_FILTER_CONTINUE;
}

gboolean OnFocusChange(GtkWidget*, GdkEventFocus* event, gpointer) {
    NoteNativeFocus(event->in != 0);
    return FALSE;
}

void OnRealize(GtkWidget* widget, gpointer) {
    if (GDK_IS_X11_DISPLAY(gtk_widget_get_display(widget))) {
        gdk_window_add_filter(nullptr, FilterX11Focus, widget);
    } else {
        g_signal_connect(widget, "focus-in-event", G_CALLBACK(OnFocusChange), nullptr);
        g_signal_connect(widget, "focus-out-event", G_CALLBACK(OnFocusChange), nullptr);
    }
}

}  // namespace

void WatchNativeFocus(GtkWindow* window) {
    g_signal_connect(window, "realize", G_CALLBACK(OnRealize), nullptr);
}

void DeliverFocus(bool gained) {
    if (gained == deliveredGained) {
        return;
    }
    deliveredGained = gained;
    if (!gained) {
        ReleaseArrowKeys();
    }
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

void BeginModalSession() {
    if (modalDepth++ > 0 || !MainWindowShown()) {
        return;
    }
    DropQueuedFocusEvents();
    DeliverFocus(false);
}

// Closing a modal window hands the focus back to its owner, as on Windows, before the game's code goes on: a run
// that entered the table must not return to its game-over state afterwards. Should the desktop give the focus
// elsewhere, its report follows as a loss.
void EndModalSession() {
    if (--modalDepth > 0 || !MainWindowShown()) {
        return;
    }
    gtk_window_present(MainGtkWindow());
    DropQueuedFocusEvents();
    DeliverFocus(true);
}
