// Steering from the two arrow keys, read from the platform's keyboard once per frame.
#include "shell/keyboard.h"

#include "core/game_state.h"
#include "core/snake.h"
#include "platform/platform.h"

namespace {

bool keyboardOpened = false;  // the platform was asked to set it up and may hold parts of it
bool keyboardReady = false;   // it was set up completely and may be read

// A device that claims to be lost again right after each successful acquire would otherwise hold the frame
// forever; after this many tries the frame goes on without steering.
constexpr int kMostAcquiresPerPoll = 4;

KeyboardRead ReadKeys(bool* left, bool* right) {
    KeyboardRead result = PlatformReadArrowKeys(left, right);
    for (int tries = 0; result == KeyboardRead::InputLost && tries < kMostAcquiresPerPoll; ++tries) {
        if (!PlatformAcquireKeyboard()) {
            return KeyboardRead::Failed;
        }
        result = PlatformReadArrowKeys(left, right);
    }
    return result;
}

}  // namespace

bool InitKeyboard(PlatformInstance* instance, PlatformWindow* window) {
    keyboardOpened = true;
    keyboardReady = PlatformInitKeyboard(instance, window);
    return keyboardReady;
}

void PollKeyboard() {
    if (!keyboardReady) {
        return;
    }
    bool left = false;
    bool right = false;
    if (ReadKeys(&left, &right) != KeyboardRead::Ok) {
        return;
    }
    // Both keys held cancel out.
    if (left) {
        snake->TurnLeft();
    }
    if (right) {
        snake->TurnRight();
    }
}

// The result of acquiring is not examined: a failure leaves steering dead until the next focus change.
void AcquireKeyboard() {
    if (keyboardReady) {
        PlatformAcquireKeyboard();
    }
}

void UnacquireKeyboard() {
    if (keyboardReady) {
        PlatformUnacquireKeyboard();
    }
}

void ReleaseKeyboard() {
    if (keyboardOpened) {
        PlatformReleaseKeyboard();
    }
    keyboardOpened = false;
    keyboardReady = false;
}
