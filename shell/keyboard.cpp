// Steering from the two arrow keys, read from the platform's keyboard once per frame.
#include "shell/keyboard.h"

#include "core/game_state.h"
#include "core/snake.h"
#include "platform/platform.h"
#include "shell/window_focus.h"

bool InitKeyboard() {
    return PlatformOpenKeyboard();
}

// The poll does not look at the game state: the arrows turn a stopped snake too. Keys go to the focused window only,
// on every system.
void PollKeyboard() {
    ArrowKeys held;
    if (!GameHasFocus() || !PlatformReadArrowKeys(&held)) {
        return;
    }
    // Both keys held turn left and then right, which cancels out.
    if (held.left) {
        snake->TurnLeft();
    }
    if (held.right) {
        snake->TurnRight();
    }
}

void ReleaseKeyboard() {
    PlatformCloseKeyboard();
}
