// The game's picture: one canvas of the frame's size, which follows a new skin's size and which the page scales by a
// whole factor (on a phone held upright, to the page's width); only the changed rectangles are put into it. A page has
// no window to place or drag.
#include <cstddef>
#include <vector>

#include "platform/web/backend.h"

namespace {

// The frame's 0x00RRGGBB words of one rectangle as the canvas's RGBA bytes: on the little-endian page, a COLORREF's
// order (red in the low byte) with an opaque alpha in the high one. Made here, the page puts them as they lie in the
// game's memory.
void PutRect(const Bitmap& frame, const PixelRect& rect) {
    std::vector<uint32_t> rgba(static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height));
    for (int32_t row = 0; row < rect.height; ++row) {
        const uint32_t* from = &frame.pixels[static_cast<size_t>(rect.y + row) * frame.width + rect.x];
        uint32_t* to = &rgba[static_cast<size_t>(row) * rect.width];
        for (int32_t column = 0; column < rect.width; ++column) {
            to[column] = 0xff000000U | ColorrefFromPixel(from[column]);
        }
    }
    tavrik_page_put_pixels(rgba.data(), rect.x, rect.y, rect.width, rect.height);
}

}  // namespace

bool PlatformCreateMainWindow(int32_t width, int32_t height) {
    return width > 0 && height > 0 && tavrik_page_create_canvas(width, height) != 0;
}

void PlatformShowMainWindow(int32_t, int32_t) {
    tavrik_page_show_canvas();
    HandleWindowEvent({WindowEventKind::WindowShown, Key::Other, 0, 0});
    NoteCanvasShown();
    if (tavrik_page_has_focus() != 0) {
        ReportPageFocus(true);
    }
}

// The page knows no monitors: the saved place stays as it was loaded.
int32_t PlatformGetWorkAreas(ScreenRect[], int32_t) {
    return 0;
}

bool PlatformGetWindowPosition(int32_t*, int32_t*) {
    return false;
}

// A click outside the menu has no window to move.
void PlatformBeginWindowDrag() {}

// A page's canvas has no place on a desktop to keep visible: it takes every skin's size.
bool PlatformResizeMainWindow(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    tavrik_page_resize_canvas(width, height);
    return true;
}

void PlatformPresent(const Bitmap& frame, const PixelRect changed[], int32_t count) {
    NoteFramePresented();
    for (int32_t i = 0; i < count; ++i) {
        PutRect(frame, changed[i]);
    }
}
