// The Linux entry point: GTK on the X11 display where there is one, then the game's own start-up.
#include <cstdio>

#include "platform/gtk/gtk_backend.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    // The X11 backend places the window where it was left; Wayland does not let a program choose its position.
    gdk_set_allowed_backends("x11,wayland");
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "The Tavrik!: cannot open the display\n");
        return 1;
    }
    InstallQuitSignals();
    return RunGame(nullptr);
}
