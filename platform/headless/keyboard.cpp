// Headless keyboard: the arrow keys the test holds, as a system that keeps them from their presses reports them.
#include "platform/game_text.h"
#include "platform/headless/backend.h"
#include "platform/headless/headless.h"

namespace {

struct KeyboardState {
    bool failOpen = false;
    bool open = false;
    bool closed = false;
    bool unreadable = false;
    ArrowKeys held;
};
KeyboardState state;

}  // namespace

void ResetHeadlessKeyboard() {
    state = KeyboardState();
}

// ---- Test side -------------------------------------------------------------------------------------------------

void HeadlessSetArrowKeys(bool leftHeld, bool rightHeld) {
    state.held = {leftHeld, rightHeld};
}
void HeadlessFailKeyboardOpen() {
    state.failOpen = true;
}
void HeadlessMakeArrowKeysUnreadable(bool unreadable) {
    state.unreadable = unreadable;
}
bool HeadlessKeyboardClosed() {
    return state.closed;
}

// ---- Platform side ---------------------------------------------------------------------------------------------

bool PlatformOpenKeyboard() {
    state.open = !state.failOpen;
    return state.open;
}

bool PlatformReadArrowKeys(ArrowKeys* held) {
    if (!state.open || state.unreadable) {
        return false;
    }
    *held = state.held;
    return true;
}

// A key held on counts again once the test presses it anew.
void PlatformReleaseArrowKeys() {
    state.held = {};
}

const char* PlatformKeyboardErrorText() {
    static constexpr auto kText = InGameCodePage(u8"Не могу открыть клавиатуру");
    return kText.c_str();
}

void PlatformCloseKeyboard() {
    state.closed = true;
    state.open = false;
}
