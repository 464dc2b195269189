// Headless keyboard: the arrow keys the test holds, read as a real system would hand them to the main window.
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

// Keys go to the focused window only, on every system.
bool PlatformReadArrowKeys(ArrowKeys* held) {
    if (!state.open || state.unreadable || !HeadlessWindowFocused()) {
        return false;
    }
    *held = state.held;
    return true;
}

void PlatformCloseKeyboard() {
    state.closed = true;
    state.open = false;
}
