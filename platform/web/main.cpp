// The browser's entry point: the page's listeners and files, the frame log when the address asks for it, then the
// game's own start-up.
#include <unistd.h>

#include "platform/web/backend.h"

int main() {
    StartFrameLogIfAsked();
    tavrik_page_start();
    tavrik_page_load_files(kGameFolder, kPlayerSkinFolder);
    chdir(kPlayerSkinFolder);
    return RunGame();
}
