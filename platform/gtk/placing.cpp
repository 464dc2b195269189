// Where the game's windows open. A window manager puts a new window where the program asks, but by its own rules:
// some place the frame's corner there, so that a framed window's own corner lies a frame's margin further (i3,
// awesome), and some move it elsewhere as they take it on (awesome puts a dialog where it covers no other window). The
// game means the window's own corner, which is also the one it saves: each window asks for that corner (static
// gravity), and should it show elsewhere before it first has the focus, it is moved back, which window managers take
// as asked. A window manager places a window before it gives it the focus; after that, the player moves it.
#include <algorithm>

#include "platform/gtk/backend.h"

namespace {

struct Placing {
    WindowCorner (*wanted)(GtkWindow* window);
};

void FreePlacing(gpointer placing, GClosure*) {
    delete static_cast<Placing*>(placing);
}

void MoveWhereWanted(GtkWidget* widget, const Placing& placing) {
    GdkWindow* native = gtk_widget_get_window(widget);
    if (native == nullptr || !gtk_widget_get_mapped(widget)) {
        return;
    }
    const WindowCorner wanted = placing.wanted(GTK_WINDOW(widget));
    int x = 0;
    int y = 0;
    gdk_window_get_origin(native, &x, &y);
    if (x != wanted.x || y != wanted.y) {
        gtk_window_move(GTK_WINDOW(widget), wanted.x, wanted.y);
    }
}

gboolean OnPlaced(GtkWidget* widget, GdkEvent*, gpointer placing) {
    MoveWhereWanted(widget, *static_cast<Placing*>(placing));
    return FALSE;
}

gboolean OnFirstFocus(GtkWidget* widget, GdkEvent*, gpointer placing) {
    MoveWhereWanted(widget, *static_cast<Placing*>(placing));
    g_signal_handlers_disconnect_matched(widget, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, placing);
    return FALSE;
}

// Kept inside the monitor's work area, as GTK keeps a dialog it centres: a dialog larger than the game that opens at
// the screen's top would otherwise lose its top beyond it.
int KeptInside(int start, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

void KeepCornerUntilFocused(GtkWindow* window, WindowCorner (*wanted)(GtkWindow* window)) {
    gtk_window_set_gravity(window, GDK_GRAVITY_STATIC);
    // Wayland tells a program neither where its window lies nor lets it move one.
    if (!DisplayIsX11()) {
        return;
    }
    auto* placing = new Placing{wanted};
    g_signal_connect_data(window, "map-event", G_CALLBACK(OnPlaced), placing, FreePlacing, GConnectFlags{});
    g_signal_connect(window, "configure-event", G_CALLBACK(OnPlaced), placing);
    g_signal_connect(window, "focus-in-event", G_CALLBACK(OnFirstFocus), placing);
}

WindowCorner CentredOverOwner(GtkWindow* window) {
    GdkWindow* owner = gtk_widget_get_window(GTK_WIDGET(gtk_window_get_transient_for(window)));
    GdkWindow* own = gtk_widget_get_window(GTK_WIDGET(window));
    int x = 0;
    int y = 0;
    gdk_window_get_origin(owner, &x, &y);
    const int width = gdk_window_get_width(own);
    const int height = gdk_window_get_height(own);
    GdkRectangle area;
    gdk_monitor_get_workarea(gdk_display_get_monitor_at_window(gdk_window_get_display(owner), owner), &area);
    return {KeptInside(x + (gdk_window_get_width(owner) - width) / 2, width, area.x, area.width),
            KeptInside(y + (gdk_window_get_height(owner) - height) / 2, height, area.y, area.height)};
}
