// The main window's focus as the system reports it, also while modal dialogs are open. On X11 it is read from the
// display's own focus and crossing events, so that a window manager's grab (moving the window) does not count as a
// loss, as it does not on Windows, and so that without a window manager, where the keyboard follows the pointer, the
// window counts as focused while the keys come to it.
#include <gdk/gdkwayland.h>
#include <gdk/gdkx.h>
#include <X11/extensions/XInput2.h>

#include "platform/gtk/backend.h"

namespace {

int modalDepth = 0;

// The X server sends the keys to the focus window, or, when the focus is the root or PointerRoot (no window
// manager has set it), to the window under the pointer. The window has the keyboard in either case.
struct X11Keyboard {
    bool focusWindow = false;  // the focus is on the window itself
    bool pointerInside = false;
    bool pointerFocus = false;  // the keys follow the pointer, and it is inside
} x11;

// XInput 2 also reports passive grabs, such as a window manager's key bindings taking the keyboard.
bool IsGrab(int mode) {
    return mode == NotifyGrab || mode == NotifyUngrab || mode == XINotifyPassiveGrab || mode == XINotifyPassiveUngrab;
}

// A grab takes the keyboard for as long as it lasts (a move or resize by the window manager, a menu), and the
// window stays the active one meanwhile; so do focus changes inside the window or to and from the pointer's root.
bool IsRealFocusChange(int mode, int detail) {
    const bool grab = IsGrab(mode);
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

void NoteX11Keyboard() {
    NoteNativeFocus(x11.focusWindow || x11.pointerFocus);
}

// A focus change of the window itself; the focus coming to it from an ancestor (the root) takes the keys from the
// pointer, and going back to it gives them back.
void OnX11Focus(bool in, int mode, int detail) {
    if (detail == NotifyPointer && !IsGrab(mode)) {
        x11.pointerFocus = in;
    } else if (IsRealFocusChange(mode, detail)) {
        if ((detail == NotifyAncestor || detail == NotifyVirtual) && x11.pointerInside) {
            x11.pointerFocus = !in;
        }
        x11.focusWindow = in;
    } else {
        return;
    }
    NoteX11Keyboard();
}

// The pointer entering or leaving the window; `focus` says that the focus is the root or an ancestor, so that the
// keys follow the pointer. Crossings inside the window, and those a grab makes, change nothing.
void OnX11Crossing(bool entered, int mode, int detail, bool focus) {
    if (detail == NotifyInferior || IsGrab(mode)) {
        return;
    }
    x11.pointerInside = entered;
    if (focus && !x11.focusWindow) {
        x11.pointerFocus = entered;
        NoteX11Keyboard();
    }
}

// GDK's own focus events report a grab as a loss, so on X11 the display's events are read before GDK sees them,
// whether they come from the core protocol or from XInput 2.
GdkFilterReturn FilterX11Focus(GdkXEvent* native, GdkEvent*, gpointer window) {
    const auto* event = static_cast<XEvent*>(native);
    const Window ours = GDK_WINDOW_XID(gtk_widget_get_window(GTK_WIDGET(window)));
    if ((event->type == FocusIn || event->type == FocusOut) && event->xfocus.window == ours) {
        OnX11Focus(event->type == FocusIn, event->xfocus.mode, event->xfocus.detail);
    }
    if ((event->type == EnterNotify || event->type == LeaveNotify) && event->xcrossing.window == ours) {
        const XCrossingEvent& crossing = event->xcrossing;
        OnX11Crossing(event->type == EnterNotify, crossing.mode, crossing.detail, crossing.focus != 0);
    }
    const XGenericEventCookie& cookie = event->xcookie;
    if (event->type != GenericEvent || cookie.data == nullptr) {
        return GDK_FILTER_CONTINUE;
    }
    if (cookie.evtype == XI_FocusIn || cookie.evtype == XI_FocusOut || cookie.evtype == XI_Enter ||
        cookie.evtype == XI_Leave) {
        const auto* change = static_cast<const XIEnterEvent*>(cookie.data);
        if (change->event != ours) {
            return GDK_FILTER_CONTINUE;
        }
        if (cookie.evtype == XI_FocusIn || cookie.evtype == XI_FocusOut) {
            OnX11Focus(cookie.evtype == XI_FocusIn, change->mode, change->detail);
        } else {
            OnX11Crossing(cookie.evtype == XI_Enter, change->mode, change->detail, change->focus != 0);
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

// A compositor that fades a closed window out (weston's default) gives the keyboard to no window until the fade has
// ended, and offers no way to ask for it sooner; a window taken off the screen before it closes has nothing to fade,
// so its owner gets the keyboard back at once.
void DestroyModalWindow(GtkWidget* window) {
    GdkWindow* native = gtk_widget_get_window(window);
    wl_surface* surface =
        native != nullptr && GDK_IS_WAYLAND_WINDOW(native) ? gdk_wayland_window_get_wl_surface(native) : nullptr;
    if (surface != nullptr) {
        wl_surface_attach(surface, nullptr, 0, 0);
        wl_surface_commit(surface);
    }
    gtk_widget_destroy(window);
}

}  // namespace

void WatchNativeFocus(GtkWindow* window) {
    // The crossings tell where the keys go when they follow the pointer.
    gtk_widget_add_events(GTK_WIDGET(window), GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);
    g_signal_connect(window, "realize", G_CALLBACK(OnRealize), nullptr);
}

// The reports queued before the session are out of date once it has taken the focus.
void BeginModalSession() {
    if (modalDepth++ == 0) {
        DropQueuedFocusEvents();
    }
}

// Closing a modal window hands the focus back to its owner, as on Windows, and the game hears of it before its code
// goes on: a run that entered the table must not return to its game-over state afterwards. Should the desktop give
// the focus elsewhere, its report follows as a loss.
void EndModalSession(GtkWidget* modalWindow) {
    DestroyModalWindow(modalWindow);
    if (--modalDepth > 0 || !MainWindowShown()) {
        return;
    }
    gtk_window_present(MainGtkWindow());
    DropQueuedFocusEvents();
    HandleWindowEvent({WindowEventKind::FocusGained, Key::Other, 0, 0});
}
