// The game's picture: one canvas of the frame's size, which follows a new skin's size and which the page scales by a
// whole factor (on a phone held upright, to the page's width); only the changed rectangles are put into it. A page has
// no window to place or drag.
#include "platform/web/backend.h"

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
    if (count > 0) {
        tavrik_page_present(frame.pixels.data(), frame.width, frame.height, changed, count);
    }
}
