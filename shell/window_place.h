// Where the main window opens: where the player left it, unless no monitor would show enough of it to grab it.
#pragma once

#include <cstdint>

struct WindowPlace {
    int32_t left;  // the window's top-left corner, in screen pixels
    int32_t top;
};

// Start-up, before showing the window: the saved place when some work area shows at least 32 x 32 pixels of a
// window of this size there, else the primary work area's top-left corner. When the system reports no work areas
// the saved place is kept, as nothing better is known.
WindowPlace VisibleWindowPlace(WindowPlace saved, int32_t width, int32_t height);
