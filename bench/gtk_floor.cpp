// The floor programs' arguments and their window.
#include "bench/gtk_floor.h"

#include <cstdio>
#include <optional>

#include "platform/frame_log.h"
#include "platform/gtk/exact_wait.h"

namespace {

// Both limits are inclusive, and ReadNumber sets the lower end at 1, so a zero delay or side is
// refused.
constexpr guint64 kSlowestDelayMs = 1000;
constexpr guint64 kLargestSide = 4096;

// The GSource has to stay the first member: GLib allocates and hands back a GSource pointer, which
// is cast to this type to reach the fields behind it.
struct FrameSource {
    GSource source;
    gint64 delayUs;
    void (*frame)(gpointer);
    gpointer data;
};

// The next due time counts from the last due time, not from now: with a 10 ms delay, a frame due
// at 100 ms that runs at 103 ms is followed by one due at 110 ms. Without a new ready time the
// source would stay due and be dispatched again at once.
gboolean DispatchFrame(GSource* source, GSourceFunc, gpointer) {
    auto* paced = reinterpret_cast<FrameSource*>(source);
    paced->frame(paced->data);
    LogFrame(g_get_monotonic_time());
    g_source_set_ready_time(source, g_source_get_ready_time(source) + paced->delayUs);
    return G_SOURCE_CONTINUE;
}

// With no prepare or check function, the ready time alone decides when GLib dispatches the source.
GSourceFuncs frameSourceFuncs = {nullptr, nullptr, DispatchFrame, nullptr, nullptr, nullptr};

// A GLib poll function receives no user data, so PollUntilTheFrame finds the source here.
GSource* frameSource = nullptr;

// As the game waits for its frame: to the microsecond, not GLib's whole milliseconds rounded up.
gint PollUntilTheFrame(GPollFD* fds, guint count, gint timeoutMs) {
    const std::optional<timespec> wait = WaitUntilFirstDue(timeoutMs, g_source_get_ready_time(frameSource));
    return wait.has_value() ? PollFor(fds, count, *wait) : g_poll(fds, count, timeoutMs);
}

// Returning FALSE lets the event go on to its other handlers.
gboolean OnMap(GtkWidget*, GdkEvent*, gpointer) {
    LogMappedOnce(g_get_real_time());
    return FALSE;
}

bool ReadNumber(const char* text, guint64 largest, guint64* number) {
    return g_ascii_string_to_unsigned(text, 10, 1, largest, number, nullptr) != FALSE;
}

}  // namespace

bool StartFloor(int argc, char** argv, FloorArguments* arguments) {
    // GTK removes the options it recognises from argc and argv, so the arguments are counted only
    // afterwards.
    gtk_init(&argc, &argv);
    guint64 delay = 0;
    guint64 width = 0;
    guint64 height = 0;
    if (argc != 4 || !ReadNumber(argv[1], kSlowestDelayMs, &delay) || !ReadNumber(argv[2], kLargestSide, &width) ||
        !ReadNumber(argv[3], kLargestSide, &height)) {
        std::fprintf(stderr, "usage: %s DELAY_MS WIDTH HEIGHT (1-%d ms, 1-%d pixels)\n", argc > 0 ? argv[0] : "floor",
                     static_cast<int>(kSlowestDelayMs), static_cast<int>(kLargestSide));
        return false;
    }
    *arguments = {static_cast<guint>(delay), static_cast<int>(width), static_cast<int>(height)};
    return true;
}

void RunEveryFrame(guint delayMs, void (*frame)(gpointer data), gpointer data) {
    GSource* source = g_source_new(&frameSourceFuncs, sizeof(FrameSource));
    auto* paced = reinterpret_cast<FrameSource*>(source);
    paced->delayUs = static_cast<gint64>(delayMs) * 1000;
    paced->frame = frame;
    paced->data = data;
    g_source_set_ready_time(source, g_get_monotonic_time() + paced->delayUs);
    g_source_attach(source, nullptr);
    // Set before the poll function is installed, since that function reads the ready time through
    // it.
    frameSource = source;
    g_main_context_set_poll_func(nullptr, PollUntilTheFrame);
}

GtkWidget* CreateFloorWindow(const FloorArguments& arguments, const char* title) {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), title);
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_widget_set_size_request(window, arguments.width, arguments.height);
    gtk_widget_set_app_paintable(window, TRUE);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    // GDK delivers map events only to windows that have this mask.
    gtk_widget_add_events(window, GDK_STRUCTURE_MASK);
    g_signal_connect(window, "map-event", G_CALLBACK(OnMap), nullptr);
    return window;
}
