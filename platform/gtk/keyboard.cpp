// Steering keys: the held state of Left and Right, kept from the main window's key events.
#include <gdk/gdkx.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "platform/game_text.h"
#include "platform/gtk/backend.h"

namespace {

bool leftHeld = false;
bool rightHeld = false;

int inputExtension = -1;  // the X server's opcode of XInput, through which GDK reads the keyboard
// The keys that give each arrow in the current keyboard map.
std::vector<int> leftKeycodes;
std::vector<int> rightKeycodes;

void ReadKeycodes(GdkKeymap* keymap, std::initializer_list<guint> keyvals, std::vector<int>* keycodes) {
    keycodes->clear();
    for (const guint keyval : keyvals) {
        GdkKeymapKey* keys = nullptr;
        gint count = 0;
        if (gdk_keymap_get_entries_for_keyval(keymap, keyval, &keys, &count)) {
            for (gint i = 0; i < count; ++i) {
                keycodes->push_back(static_cast<int>(keys[i].keycode));
            }
            g_free(keys);
        }
    }
}

void ReadArrowKeycodes(GdkKeymap* keymap, gpointer = nullptr) {
    ReadKeycodes(keymap, {GDK_KEY_Left, GDK_KEY_KP_Left}, &leftKeycodes);
    ReadKeycodes(keymap, {GDK_KEY_Right, GDK_KEY_KP_Right}, &rightKeycodes);
}

bool Holds(const std::vector<int>& keycodes, int keycode) {
    return std::find(keycodes.begin(), keycodes.end(), keycode) != keycodes.end();
}

// A held arrow's auto-repeat tells the poll nothing it does not know, and turning each press into a GDK event
// costs more than the rest of a frame; so a repeated press of an arrow already held is dropped before GDK sees
// it. One held since before the window had the focus still arrives, and counts from its first repeat.
GdkFilterReturn DropArrowRepeats(GdkXEvent* native, GdkEvent*, gpointer) {
    const auto* event = static_cast<XEvent*>(native);
    const XGenericEventCookie& cookie = event->xcookie;
    if (event->type != GenericEvent || cookie.extension != inputExtension || cookie.evtype != XI_KeyPress ||
        cookie.data == nullptr) {
        return GDK_FILTER_CONTINUE;
    }
    const auto* press = static_cast<const XIDeviceEvent*>(cookie.data);
    const bool repeatOfAHeldArrow =
        (press->flags & XIKeyRepeat) != 0 &&
        ((leftHeld && Holds(leftKeycodes, press->detail)) || (rightHeld && Holds(rightKeycodes, press->detail)));
    return repeatOfAHeldArrow ? GDK_FILTER_REMOVE : GDK_FILTER_CONTINUE;
}

}  // namespace

void DropArrowRepeatsOnX11(GdkDisplay* display) {
    int firstEvent = 0;
    int firstError = 0;
    if (!GDK_IS_X11_DISPLAY(display) ||
        !XQueryExtension(GDK_DISPLAY_XDISPLAY(display), "XInputExtension", &inputExtension, &firstEvent, &firstError)) {
        return;
    }
    GdkKeymap* keymap = gdk_keymap_get_for_display(display);
    ReadArrowKeycodes(keymap);
    g_signal_connect(keymap, "keys-changed", G_CALLBACK(ReadArrowKeycodes), nullptr);
    gdk_window_add_filter(nullptr, DropArrowRepeats, nullptr);
}

// Auto-repeat arrives as further presses before the one release; a press only sets what is already set.
void NoteArrowKey(guint keyval, bool pressed) {
    if (keyval == GDK_KEY_Left || keyval == GDK_KEY_KP_Left) {
        leftHeld = pressed;
    }
    if (keyval == GDK_KEY_Right || keyval == GDK_KEY_KP_Right) {
        rightHeld = pressed;
    }
}

// A key released while another window has the focus never reaches us.
void PlatformReleaseArrowKeys() {
    leftHeld = false;
    rightHeld = false;
}

bool ArrowKeyHeld() {
    return leftHeld || rightHeld;
}

bool PlatformOpenKeyboard() {
    return true;
}

bool PlatformReadArrowKeys(ArrowKeys* held) {
    held->left = leftHeld;
    held->right = rightHeld;
    return true;
}

// The keys come from the window's events, which nothing can keep from it.
const char* PlatformKeyboardErrorText() {
    static constexpr auto kText = InGameCodePage(u8"Не могу получить доступ к клавиатуре дисплея");
    return kText.c_str();
}

void PlatformCloseKeyboard() {
    PlatformReleaseArrowKeys();
}
