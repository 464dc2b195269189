// Steering: the two arrow keys' held state, kept by the page from its key events and forgotten when the game loses
// the focus, joined with a gamepad's d-pad or left stick, read at each poll.
#include "platform/game_text.h"
#include "platform/web/backend.h"

bool PlatformOpenKeyboard() {
    return true;
}

bool PlatformReadArrowKeys(ArrowKeys* held) {
    const int bits = tavrik_page_read_arrows();
    held->left = (bits & kLeftArrowBit) != 0;
    held->right = (bits & kRightArrowBit) != 0;
    return true;
}

void PlatformReleaseArrowKeys() {
    tavrik_page_release_keys();
    tavrik_page_forget_touches();
}

// The page's keys always reach it.
const char* PlatformKeyboardErrorText() {
    static constexpr auto kText = InGameCodePage(u8"Страница не даёт доступа к клавиатуре");
    return kText.c_str();
}

void PlatformCloseKeyboard() {
    PlatformReleaseArrowKeys();
}
