// The two arrow keys, read from the keyboard's state through DirectInput. The device is acquired when the main
// window gains the focus and given up when it loses it. A poll acquires again only a device that reports its
// input lost: any other failure is left alone, so an acquire that failed at focus gain leaves the arrows dead
// until the next focus change. The frame's wait asks whether the last poll found an arrow held (events.cpp).
#define DIRECTINPUT_VERSION 0x0500
#include <dinput.h>

#include "platform/game_text.h"
#include "platform/platform.h"
#include "platform/win32/backend.h"

namespace {

constexpr int kKeyStateSize = 256;
constexpr BYTE kKeyDown = 0x80;

// A device that claims to be lost again right after each successful acquire would otherwise hold the frame
// forever; after this many tries the frame goes on without steering.
constexpr int kMostAcquiresPerPoll = 4;

IDirectInputA* directInput = nullptr;
IDirectInputDeviceA* keyboard = nullptr;

bool arrowHeldAtLastPoll = false;

}  // namespace

bool PlatformOpenKeyboard() {
    // Objects made before a failing step stay; PlatformCloseKeyboard frees them at shutdown.
    if (FAILED(DirectInputCreateA(win32::moduleInstance, DIRECTINPUT_VERSION, &directInput, nullptr))) {
        directInput = nullptr;
        return false;
    }
    if (FAILED(directInput->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr))) {
        keyboard = nullptr;
        return false;
    }
    return SUCCEEDED(keyboard->SetDataFormat(&c_dfDIKeyboard)) &&
           SUCCEEDED(keyboard->SetCooperativeLevel(win32::mainWindowHandle, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND));
}

namespace win32 {

// The result is not examined: a failure is not retried until the focus comes back.
void AcquireKeyboard() {
    if (keyboard != nullptr) {
        keyboard->Acquire();
    }
}

void UnacquireKeyboard() {
    if (keyboard != nullptr) {
        keyboard->Unacquire();
    }
}

bool ArrowKeyHeld() {
    return arrowHeldAtLastPoll;
}

}  // namespace win32

namespace {

bool ReadArrowKeys(ArrowKeys* held) {
    if (keyboard == nullptr) {
        return false;
    }
    BYTE state[kKeyStateSize] = {};
    HRESULT result = keyboard->GetDeviceState(sizeof state, state);
    for (int tries = 0; result == DIERR_INPUTLOST && tries < kMostAcquiresPerPoll; ++tries) {
        if (FAILED(keyboard->Acquire())) {
            return false;
        }
        result = keyboard->GetDeviceState(sizeof state, state);
    }
    if (FAILED(result)) {
        return false;
    }
    held->left = (state[DIK_LEFT] & kKeyDown) != 0;
    held->right = (state[DIK_RIGHT] & kKeyDown) != 0;
    return true;
}

}  // namespace

bool PlatformReadArrowKeys(ArrowKeys* held) {
    const bool read = ReadArrowKeys(held);
    arrowHeldAtLastPoll = read && (held->left || held->right);
    return read;
}

// The device's state is the keys' own, so nothing is forgotten; the wait watches the keyboard again until the next
// poll, which the game makes only once it has the focus back.
void PlatformReleaseArrowKeys() {
    arrowHeldAtLastPoll = false;
}

const char* PlatformKeyboardErrorText() {
    static constexpr auto kText = InGameCodePage(
        u8"Не могу получить доступ к объекту DirectInput\n"
        u8"Проверьте установлены ли на вашем компьютере\n"
        u8"файлы DirectX");
    return kText.c_str();
}

void PlatformCloseKeyboard() {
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
