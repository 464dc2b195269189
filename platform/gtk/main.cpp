// The Linux entry point: GTK on the X11 display where there is one, then the game's own start-up.
#include <cstdio>

#include "platform/gtk/backend.h"

int main(int argc, char** argv) {
    // The X11 backend places the window where it was left; Wayland does not let a program choose its position.
    gdk_set_allowed_backends("x11,wayland");
    // The game draws with cairo only. Without this, the first GTK program on a display probes OpenGL to choose its
    // visuals, which loads a software renderer of some 50 MB for nothing.
    g_setenv("GDK_GL", "disable", FALSE);
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "The Tavrik!: cannot open the display\n");
        return 1;
    }
    InstallQuitSignals();
    EndGameOnDisplayLoss(gdk_display_get_default());
    return RunGame();
}
