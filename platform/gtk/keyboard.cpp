// Steering keys: the held state of Left and Right, kept from the main window's key events.
#include "platform/gtk/backend.h"

namespace {

bool leftHeld = false;
bool rightHeld = false;

}  // namespace

// Auto-repeat arrives as further presses before the one release; a press only sets what is already set.
void NoteArrowKey(guint keyval, bool pressed) {
    if (keyval == GDK_KEY_Left || keyval == GDK_KEY_KP_Left) {
        leftHeld = pressed;
    }
    if (keyval == GDK_KEY_Right || keyval == GDK_KEY_KP_Right) {
        rightHeld = pressed;
    }
}

// A key released while another window has the focus never reaches us, so nothing held survives a focus loss.
void ReleaseArrowKeys() {
    leftHeld = false;
    rightHeld = false;
}

bool PlatformOpenKeyboard() {
    return true;
}

bool PlatformReadArrowKeys(ArrowKeys* held) {
    held->left = leftHeld;
    held->right = rightHeld;
    return true;
}

void PlatformCloseKeyboard() {
    ReleaseArrowKeys();
}
