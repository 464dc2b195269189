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

// Calls `frame` with `data` once per delay and logs each frame (TAVRIK_FRAME_LOG), as the game paces and logs its
// frames: each wake-up is due a whole delay after the last one was due, not after it ran, and comes to the
// microsecond, so that the floor wakes as often and as exactly as the game (a plain GLib timeout, re-armed from when
// it ran and waiting in whole milliseconds rounded up, wakes at 1 ms some 600 times a second).
void RunEveryFrame(guint delayMs, void (*frame)(gpointer data), gpointer data);

// A caption-less, fixed-size, app-paintable window of the given size with the given title, not yet shown; closing
// it ends the main loop, and its first showing is logged as the game's is.
GtkWidget* CreateFloorWindow(const FloorArguments& arguments, const char* title);
