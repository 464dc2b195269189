// Resetting the game, the shell, the presentation and the headless backend between cases; event helpers.
#include "tests/support/shell_test.h"

#include "core/game_state.h"
#include "core/rules.h"
#include "shell/app_handles.h"
#include "shell/back_buffer.h"
#include "shell/settings_store.h"
#include "render/skin.h"
#include "shell/startup.h"
#include "shell/touch.h"
#include "shell/window_focus.h"

// Gives the shell tests a common starting point and drives the game through the headless event
// dispatcher. ResetEverything clears hooks, skin, game, shell and backend state, so whatever a
// case sets up must come after it. StartTheGame then offers the skins, starts the game and sends
// the first focus gain.
void ShellTest::ResetEverything() {
    SetRulesHooks({nullptr, nullptr});
    skinAssets = SkinAssets();
    backBuffer = BackBuffer();
    ResetGameState();
    ResetAppHandles();
    ResetWindowFocus();
    ForgetTouches();
    ResetSettingsStore();
    HeadlessReset();
}

void SkinnedShellTest::SetUp() {
    ShellTest::SetUp();
    if (!TAVRIK_TEST_SKINS_MADE) {
        GTEST_SKIP() << "the skin maker was not built, so there are no test skins";
    }
}

void OfferTestSkins() {
    HeadlessSetSkinFolders({std::string(TAVRIK_TEST_SKIN_FOLDER) + "/"});
}

void StartTheGame() {
    OfferTestSkins();
    // A failure returns from this helper only, before the focus event; the calling case goes on.
    ASSERT_TRUE(StartGame());
    // The system hands the shown window the focus.
    Send(WindowEventKind::FocusGained);
}

int ExitCodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const HeadlessExit& exit) {
        return exit.code;
    }
    // Reached only when the action returned normally; -1000 then matches no exit code the tests
    // expect.
    ADD_FAILURE() << "the game did not end";
    return -1000;
}

void Send(WindowEventKind kind) {
    HeadlessDispatch({kind, Key::Other, 0, 0});
}

void SendKey(Key key) {
    HeadlessDispatch({WindowEventKind::KeyPressed, key, 0, 0});
}

void MoveMouse(int32_t x, int32_t y) {
    HeadlessDispatch({WindowEventKind::PointerMoved, Key::Other, x, y});
}

void MoveMouseAndClick(int32_t x, int32_t y) {
    MoveMouse(x, y);
    // The press carries its own place, (1, 1), so only the preceding move can decide what is hit.
    HeadlessDispatch({WindowEventKind::PointerPressed, Key::Other, 1, 1});
}

void TouchDown(int32_t x, int32_t y) {
    HeadlessDispatch({WindowEventKind::TouchPressed, Key::Other, x, y});
}

void TouchUp(int32_t x, int32_t y) {
    HeadlessDispatch({WindowEventKind::TouchLifted, Key::Other, x, y});
}
