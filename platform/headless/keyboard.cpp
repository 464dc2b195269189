// Headless keyboard: the arrow keys the test holds, and the failures it asks for.
#include "platform/headless/headless.h"
#include "platform/headless/backend.h"

namespace {

struct KeyboardState {
    bool failInit = false;
    bool failAcquire = false;
    int inputLostReads = 0;
    bool ready = false;
    bool acquired = false;
    bool released = false;
    bool leftHeld = false;
    bool rightHeld = false;
    int acquireCount = 0;
    int readCount = 0;
};
KeyboardState state;

}  // namespace

void ResetHeadlessKeyboard() {
    state = KeyboardState();
}

// ---- Test side -------------------------------------------------------------------------------------------------

void HeadlessSetArrowKeys(bool leftHeld, bool rightHeld) {
    state.leftHeld = leftHeld;
    state.rightHeld = rightHeld;
}

void HeadlessFailKeyboardInit() {
    state.failInit = true;
}
void HeadlessFailKeyboardAcquire(bool fail) {
    state.failAcquire = fail;
}
void HeadlessLoseKeyboardInput(int times) {
    state.inputLostReads = times;
}
bool HeadlessKeyboardAcquired() {
    return state.acquired;
}
int HeadlessKeyboardAcquireCount() {
    return state.acquireCount;
}
int HeadlessKeyboardReadCount() {
    return state.readCount;
}
bool HeadlessKeyboardReleased() {
    return state.released;
}

// ---- Platform side ---------------------------------------------------------------------------------------------

bool PlatformInitKeyboard(PlatformInstance*, PlatformWindow*) {
    state.ready = !state.failInit;
    return state.ready;
}

bool PlatformAcquireKeyboard() {
    ++state.acquireCount;
    state.acquired = state.ready && !state.failAcquire;
    return state.acquired;
}

void PlatformUnacquireKeyboard() {
    state.acquired = false;
}

KeyboardRead PlatformReadArrowKeys(bool* leftHeld, bool* rightHeld) {
    ++state.readCount;
    if (!state.ready) {
        return KeyboardRead::Failed;
    }
    if (state.inputLostReads > 0) {
        --state.inputLostReads;
        state.acquired = false;
        return KeyboardRead::InputLost;
    }
    if (!state.acquired) {
        return KeyboardRead::Failed;
    }
    *leftHeld = state.leftHeld;
    *rightHeld = state.rightHeld;
    return KeyboardRead::Ok;
}

void PlatformReleaseKeyboard() {
    state.released = true;
    state.ready = false;
    state.acquired = false;
}
