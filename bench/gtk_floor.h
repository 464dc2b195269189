// What the two floor programs share: their arguments, and a window made as the game makes its own.
#pragma once

#include <gtk/gtk.h>

struct FloorArguments {
    guint delayMs;
    int width;
    int height;
};

// Starts GTK and reads "DELAY_MS WIDTH HEIGHT"; on anything else prints the usage under the program's name and
// returns false.
bool StartFloor(int argc, char** argv, FloorArguments* arguments);

// A caption-less, fixed-size, app-paintable window of the given size with the given title, not yet shown; closing
// it ends the main loop.
GtkWidget* CreateFloorWindow(const FloorArguments& arguments, const char* title);
