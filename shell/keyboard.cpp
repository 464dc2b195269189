// Steering from the two arrow keys, read from the platform's keyboard once per frame.
#include "shell/keyboard.h"

#include "core/game_state.h"
#include "core/snake.h"
#include "platform/platform.h"
#include "shell/touch.h"
#include "shell/window_focus.h"

bool InitKeyboard() {
    return PlatformOpenKeyboard();
}

// The poll does not look at the game state: the arrows turn a stopped snake too. Keys go to the focused window only,
// on every system. A finger held on the field is one more arrow held, also in a frame whose keys cannot be read.
void PollKeyboard() {
    if (!GameHasFocus()) {
        return;
    }
    ArrowKeys keys;
    const bool keysRead = PlatformReadArrowKeys(&keys);
    const ArrowKeys touched = TouchedArrows();
    // Both held turn left and then right, which cancels out.
    if ((keysRead && keys.left) || touched.left) {
        snake->TurnLeft();
    }
    if ((keysRead && keys.right) || touched.right) {
        snake->TurnRight();
    }
}

void ReleaseKeyboard() {
    PlatformCloseKeyboard();
}
