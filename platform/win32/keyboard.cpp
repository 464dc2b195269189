// The two arrow keys, read from the keyboard's state through DirectInput.
#define DIRECTINPUT_VERSION 0x0500
#include <dinput.h>

#include "platform/platform.h"
#include "platform/win32/backend.h"

namespace {

constexpr int kKeyStateSize = 256;
constexpr BYTE kKeyDown = 0x80;

IDirectInputA* directInput = nullptr;
IDirectInputDeviceA* keyboard = nullptr;

}  // namespace

bool PlatformInitKeyboard(PlatformInstance* instance, PlatformWindow* window) {
    // Objects made before a failing step stay; PlatformReleaseKeyboard frees them at shutdown.
    if (FAILED(DirectInputCreateA(reinterpret_cast<HINSTANCE>(instance), DIRECTINPUT_VERSION, &directInput, nullptr))) {
        directInput = nullptr;
        return false;
    }
    if (FAILED(directInput->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr))) {
        keyboard = nullptr;
        return false;
    }
    return SUCCEEDED(keyboard->SetDataFormat(&c_dfDIKeyboard)) &&
           SUCCEEDED(
               keyboard->SetCooperativeLevel(reinterpret_cast<HWND>(window), DISCL_NONEXCLUSIVE | DISCL_FOREGROUND));
}

bool PlatformAcquireKeyboard() {
    return keyboard != nullptr && SUCCEEDED(keyboard->Acquire());
}

void PlatformUnacquireKeyboard() {
    if (keyboard != nullptr) {
        keyboard->Unacquire();
    }
}

KeyboardRead PlatformReadArrowKeys(bool* leftHeld, bool* rightHeld) {
    if (keyboard == nullptr) {
        return KeyboardRead::Failed;
    }
    BYTE state[kKeyStateSize] = {};
    const HRESULT result = keyboard->GetDeviceState(sizeof state, state);
    if (result == DIERR_INPUTLOST) {
        return KeyboardRead::InputLost;
    }
    if (FAILED(result)) {
        return KeyboardRead::Failed;
    }
    *leftHeld = (state[DIK_LEFT] & kKeyDown) != 0;
    *rightHeld = (state[DIK_RIGHT] & kKeyDown) != 0;
    return KeyboardRead::Ok;
}

void PlatformReleaseKeyboard() {
    if (keyboard != nullptr) {
        keyboard->Unacquire();
        keyboard->Release();
        keyboard = nullptr;
    }
    if (directInput != nullptr) {
        directInput->Release();
        directInput = nullptr;
    }
}
