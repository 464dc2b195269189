// Start-up in its fixed order: settings before the skin (it names the skin), the skin before the window (it gives
// the size), the window before the keyboard (which is bound to it), the snake before showing the window (showing
// it brings the focus events that act on the snake).
#include "shell/startup.h"

#include "core/food.h"
#include "core/game_state.h"
#include "core/frame_step.h"
#include "core/snake.h"
#include "platform/platform.h"
#include "render/skin.h"
#include "shell/app_handles.h"
#include "shell/back_buffer.h"
#include "shell/dialogs.h"
#include "shell/frame_loop.h"
#include "shell/keyboard.h"
#include "shell/settings_store.h"
#include "shell/shutdown.h"
#include "shell/skin_loader.h"
#include "shell/window_focus.h"
#include "shell/window_place.h"

bool StartGame() {
    LoadSettings();
    LoadSkin(settings.skinFile);
    // The first skin's background gives the window its size; only a window that may follow the skin changes it.
    const int32_t width = skinAssets.background.width;
    const int32_t height = skinAssets.background.height;

    mainWindowCreated = PlatformCreateMainWindow(width, height);
    if (!mainWindowCreated) {
        return false;
    }
    if (!InitKeyboard()) {
        ShowErrorBox(true, PlatformKeyboardErrorText());
        SaveSettingsAndExit();
    }

    snake = new Snake();
    snake->SetStyle(settings.style);
    // Paused until the first focus gain restores the saved state, so the window opens on the table even where the
    // focus comes some time after the window shows.
    snake->SetState(Paused);
    CreateBackBuffer(width, height);
    const WindowPlace place = VisibleWindowPlace({settings.windowLeft, settings.windowTop}, width, height);
    PlatformShowMainWindow(place.left, place.top);

    SeedRandom(PlatformSeedTickCount());
    PlaceFood();
    ResetFpsCounter(PlatformTickCount());
    InstallRulesHooks();
    return true;
}

int RunGame() {
    if (!StartGame()) {
        return -1;
    }
    RunFrameLoop();
}
