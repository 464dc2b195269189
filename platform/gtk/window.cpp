// The main window: a caption-less, fixed-size GTK window that shows the frames it is handed and turns its native
// events into the game's.
#include <cairo.h>

#include "platform/gtk/backend.h"

namespace {

GtkWindow* window = nullptr;
bool shown = false;
WindowCorner askedCorner = {0, 0};   // where start-up shows the window, its own corner
const Bitmap* shownFrame = nullptr;  // the shell's kept copy of the last frame presented, which the window shows
// A cairo surface over shownFrame's pixels, made again only when the shell's copy is made anew (at another size).
cairo_surface_t* shownSurface = nullptr;

// The press that a drag started from the game's click continues.
struct ButtonPress {
    guint button = 0;
    int rootX = 0;
    int rootY = 0;
    guint32 time = 0;
} lastLeftPress;

Key TranslateKey(guint keyval) {
    switch (keyval) {
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
            return Key::Enter;
        case GDK_KEY_F2:
            return Key::F2;
        case GDK_KEY_Escape:
            return Key::Escape;
        default:
            return Key::Other;
    }
}

// GDK's client coordinates are fractions of a pixel; the game's are whole pixels.
int32_t ClientCoordinate(gdouble value) {
    return static_cast<int32_t>(value);
}

// The raster's 0x00RRGGBB words are cairo's RGB24 layout: the pixels are shown where they lie. cairo only reads a
// surface it paints from.
cairo_surface_t* SurfaceOver(const Bitmap& frame) {
    auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(frame.pixels.data()));
    if (shownSurface != nullptr && cairo_image_surface_get_data(shownSurface) == data &&
        cairo_image_surface_get_width(shownSurface) == frame.width &&
        cairo_image_surface_get_height(shownSurface) == frame.height) {
        return shownSurface;
    }
    if (shownSurface != nullptr) {
        cairo_surface_destroy(shownSurface);
    }
    shownSurface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, frame.width, frame.height,
                                                       frame.width * static_cast<int>(sizeof(uint32_t)));
    return shownSurface;
}

// GTK has already scaled the context by the window's scale factor; sampling the nearest skin pixel makes each one
// a uniform block instead of a smoothed blur.
void PaintFrame(cairo_t* cr, cairo_surface_t* frame) {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, frame, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
}

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer) {
    if (shownFrame != nullptr && !shownFrame->IsEmpty()) {
        PaintFrame(cr, SurfaceOver(*shownFrame));
    }
    return TRUE;
}

// Moved to a monitor of another scale: the window keeps its size in skin pixels, and its picture is drawn anew
// at the new factor.
void OnScaleFactorChanged(GObject* widget, GParamSpec*, gpointer) {
    gtk_widget_queue_draw(GTK_WIDGET(widget));
}

// The game answers Enter, F2 and Esc only; the arrows are polled, so a held arrow's auto-repeat does
// not end the frame's wait for an event that changes nothing.
gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer) {
    NoteArrowKey(event->keyval, true);
    const Key key = TranslateKey(event->keyval);
    if (key != Key::Other) {
        QueueWindowEvent({WindowEventKind::KeyPressed, key, 0, 0});
    }
    return TRUE;
}

gboolean OnKeyRelease(GtkWidget*, GdkEventKey* event, gpointer) {
    NoteArrowKey(event->keyval, false);
    return TRUE;
}

// The game hits a click where the pointer last moved to; a pointer that entered the window, or a window that appeared
// under it, and then clicked has not moved in it, so every event that tells the pointer's place reports it.
void NotePointer(gdouble x, gdouble y) {
    QueueWindowEvent({WindowEventKind::PointerMoved, Key::Other, ClientCoordinate(x), ClientCoordinate(y)});
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer) {
    NotePointer(event->x, event->y);
    return TRUE;
}

// Left unhandled: the focus watches the crossings too.
gboolean OnEnter(GtkWidget*, GdkEventCrossing* event, gpointer) {
    NotePointer(event->x, event->y);
    return FALSE;
}

gboolean OnButtonPress(GtkWidget*, GdkEventButton* event, gpointer) {
    if (event->button != GDK_BUTTON_PRIMARY || event->type != GDK_BUTTON_PRESS) {
        return TRUE;
    }
    lastLeftPress = {event->button, static_cast<int>(event->x_root), static_cast<int>(event->y_root), event->time};
    NotePointer(event->x, event->y);
    QueueWindowEvent(
        {WindowEventKind::PointerPressed, Key::Other, ClientCoordinate(event->x), ClientCoordinate(event->y)});
    return TRUE;
}

// Closing the window is the game's to do: it saves first, and reads the window's position while doing so.
gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer) {
    QueueWindowEvent({WindowEventKind::CloseRequested, Key::Other, 0, 0});
    return TRUE;
}

gboolean OnMap(GtkWidget*, GdkEvent*, gpointer) {
    QueueWindowEvent({WindowEventKind::WindowShown, Key::Other, 0, 0});
    return FALSE;
}

// A rectangle of the kept frame, in frame pixels, has changed and is to be drawn again at the next paint; cairo
// is told, as it may keep what it read of the surface before.
void InvalidateFrameRect(cairo_surface_t* frame, const PixelRect& rect) {
    cairo_surface_mark_dirty_rectangle(frame, rect.x, rect.y, rect.width, rect.height);
    gtk_widget_queue_draw_area(GTK_WIDGET(window), rect.x, rect.y, rect.width, rect.height);
}

void ConnectEvents(GtkWidget* widget) {
    gtk_widget_add_events(widget, GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK | GDK_BUTTON_PRESS_MASK |
                                      GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK |
                                      GDK_STRUCTURE_MASK);
    g_signal_connect(widget, "draw", G_CALLBACK(OnDraw), nullptr);
    g_signal_connect(widget, "key-press-event", G_CALLBACK(OnKeyPress), nullptr);
    g_signal_connect(widget, "key-release-event", G_CALLBACK(OnKeyRelease), nullptr);
    g_signal_connect(widget, "motion-notify-event", G_CALLBACK(OnMotion), nullptr);
    g_signal_connect(widget, "enter-notify-event", G_CALLBACK(OnEnter), nullptr);
    g_signal_connect(widget, "button-press-event", G_CALLBACK(OnButtonPress), nullptr);
    g_signal_connect(widget, "delete-event", G_CALLBACK(OnDelete), nullptr);
    g_signal_connect(widget, "map-event", G_CALLBACK(OnMap), nullptr);
    g_signal_connect(widget, "notify::scale-factor", G_CALLBACK(OnScaleFactorChanged), nullptr);
}

// GTK places windows in units of the desktop's scale; the game keeps positions in screen pixels, as on Windows,
// so that a saved place means the same at every scale.
int WindowScale() {
    return gtk_widget_get_scale_factor(GTK_WIDGET(window));
}

ScreenRect WorkAreaOf(GdkMonitor* monitor) {
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    const int scale = gdk_monitor_get_scale_factor(monitor);
    return {area.x * scale, area.y * scale, area.width * scale, area.height * scale};
}

}  // namespace

GtkWindow* MainGtkWindow() {
    return window;
}
bool MainWindowShown() {
    return shown;
}

bool PlatformCreateMainWindow(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(window, "The Tavrik!");
    gtk_window_set_decorated(window, FALSE);
    gtk_window_set_resizable(window, FALSE);
    gtk_widget_set_size_request(GTK_WIDGET(window), width, height);
    gtk_widget_set_app_paintable(GTK_WIDGET(window), TRUE);
    if (GdkPixbuf* icon = LoadGameIcon()) {
        gtk_window_set_icon(window, icon);
        g_object_unref(icon);
    }
    ConnectEvents(GTK_WIDGET(window));
    WatchNativeFocus(window);
    DropArrowRepeatsOnX11(gtk_widget_get_display(GTK_WIDGET(window)));
    return true;
}

void PlatformShowMainWindow(int32_t left, int32_t top) {
    if (window == nullptr) {
        return;
    }
    askedCorner = {left / WindowScale(), top / WindowScale()};
    KeepCornerUntilFocused(window, [](GtkWindow*) { return askedCorner; });
    gtk_window_move(window, askedCorner.x, askedCorner.y);
    gtk_window_present(window);
    shown = true;
}

// Without a primary monitor set, the first one stands in for it.
int32_t PlatformGetWorkAreas(ScreenRect areas[], int32_t capacity) {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr || capacity <= 0) {
        return 0;
    }
    const int monitorCount = gdk_display_get_n_monitors(display);
    GdkMonitor* primary = gdk_display_get_primary_monitor(display);
    if (primary == nullptr && monitorCount > 0) {
        primary = gdk_display_get_monitor(display, 0);
    }
    if (primary == nullptr) {
        return 0;
    }
    int32_t count = 0;
    areas[count++] = WorkAreaOf(primary);
    for (int i = 0; i < monitorCount && count < capacity; ++i) {
        GdkMonitor* monitor = gdk_display_get_monitor(display, i);
        if (monitor != primary) {
            areas[count++] = WorkAreaOf(monitor);
        }
    }
    return count;
}

// Only X11 tells a program where its window lies; Wayland keeps it from the program, and GTK then answers with a
// made-up corner. The window's own corner is read, not its frame's: a window manager that frames even a caption-less
// window (weston's XWayland) would otherwise move it by the frame's margin at every run.
bool PlatformGetWindowPosition(int32_t* left, int32_t* top) {
    if (window == nullptr || DisplayLost() || !DisplayIsX11()) {
        return false;
    }
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(window)), &x, &y);
    *left = x * WindowScale();
    *top = y * WindowScale();
    return true;
}

void PlatformBeginWindowDrag() {
    if (window == nullptr || lastLeftPress.button == 0) {
        return;
    }
    gtk_window_begin_move_drag(window, static_cast<gint>(lastLeftPress.button), lastLeftPress.rootX,
                               lastLeftPress.rootY, lastLeftPress.time);
}

// The window is made unresizable at the first skin's size and keeps it.
bool PlatformResizeMainWindow(int32_t, int32_t) {
    return false;
}

void PlatformPresent(const Bitmap& frame, const PixelRect changed[], int32_t count) {
    if (window == nullptr) {
        return;
    }
    // Only what changed is drawn again; uncovered parts of the window are repainted by GTK in any case.
    shownFrame = &frame;
    if (count == 0 || frame.IsEmpty()) {
        return;
    }
    cairo_surface_t* surface = SurfaceOver(frame);
    for (int32_t i = 0; i < count; ++i) {
        InvalidateFrameRect(surface, changed[i]);
    }
}
