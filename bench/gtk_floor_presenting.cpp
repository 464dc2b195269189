// The floor of GTK's own paint path: each frame a 24 x 20 rectangle of an image surface changes and is presented
// as the GTK backend presents, by queueing that area and painting from the surface in the draw handler.
#include <cairo.h>
#include <cstddef>
#include <cstdint>

#include "bench/gtk_floor.h"

namespace {

constexpr int kRectWidth = 24;  // about what a step of the snake changes
constexpr int kRectHeight = 20;
constexpr uint32_t kColours[] = {0x00FF8000, 0x000080FF};  // alternate, so each frame really changes

struct Presenter {
    GtkWidget* window;
    cairo_surface_t* frame;
    int x;
    int y;
    unsigned count;
};

void FillRect(cairo_surface_t* surface, int left, int top, uint32_t colour) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = top; y < top + kRectHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = left; x < left + kRectWidth; ++x) {
            row[x] = colour;
        }
    }
    cairo_surface_mark_dirty_rectangle(surface, left, top, kRectWidth, kRectHeight);
}

void OnFrame(gpointer data) {
    auto* presenter = static_cast<Presenter*>(data);
    FillRect(presenter->frame, presenter->x, presenter->y, kColours[presenter->count++ % 2]);
    gtk_widget_queue_draw_area(presenter->window, presenter->x, presenter->y, kRectWidth, kRectHeight);
}

// The same painting as the backend's: the whole surface as the source, GTK clipping it to what was queued.
gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, static_cast<Presenter*>(data)->frame, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    FloorArguments arguments{};
    if (!StartFloor(argc, argv, &arguments)) {
        return 2;
    }
    if (arguments.width < kRectWidth || arguments.height < kRectHeight) {
        g_printerr("the window must be at least %d x %d pixels\n", kRectWidth, kRectHeight);
        return 2;
    }
    Presenter presenter = {CreateFloorWindow(arguments, "Presenting floor"),
                           cairo_image_surface_create(CAIRO_FORMAT_RGB24, arguments.width, arguments.height),
                           (arguments.width - kRectWidth) / 2, (arguments.height - kRectHeight) / 2, 0};
    g_signal_connect(presenter.window, "draw", G_CALLBACK(OnDraw), &presenter);
    gtk_widget_show(presenter.window);
    RunEveryFrame(arguments.delayMs, OnFrame, &presenter);
    gtk_main();
    cairo_surface_destroy(presenter.frame);
    return 0;
}
