// The browser's entry point: the page's listeners and files, the frame log when the address asks for it, then the
// game's own start-up.
#include <unistd.h>

#include <cstdlib>

#include "platform/web/backend.h"

int main() {
    // The shared frame log writes to the file its variable names; the page's standard output is its console.
    if (tavrik_page_wants_frame_log() != 0) {
        setenv("TAVRIK_FRAME_LOG", "/dev/stdout", 1);
    }
    tavrik_page_start();
    tavrik_page_load_files(kGameFolder, kPlayerSkinFolder);
    chdir(kPlayerSkinFolder);
    return RunGame();
}
