// The one exit path: save, release everything the process holds, end the process.
#include "shell/shutdown.h"

#include "core/game_state.h"
#include "core/snake.h"
#include "platform/platform.h"
#include "render/skin.h"
#include "shell/back_buffer.h"
#include "shell/keyboard.h"
#include "shell/settings_store.h"

void SaveSettingsAndExit() {
    // A failed save has told the player already; leaving is still what was asked for.
    SaveSettings();
    ReleaseBackBuffer();
    FreeSkinBitmaps();
    ReleaseKeyboard();
    delete snake;
    snake = nullptr;
    PlatformExitProcess(0);
}

void ExitIfQuitRequested() {
    if (PlatformQuitRequested()) {
        SaveSettingsAndExit();
    }
}
