// The thread's message queue: taking one message, and sleeping until one arrives or a deadline passes.
#include "platform/platform.h"
#include "platform/win32/backend.h"

namespace {
bool quitRequested = false;
}  // namespace

void win32::RequestQuit() {
    quitRequested = true;
    CancelOpenDialogs();
}

bool PlatformQuitRequested() {
    return quitRequested;
}

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

// A timer that wakes to the fraction of a millisecond, where the system has one (Windows 10 1803 and later);
// null elsewhere.
HANDLE HighResolutionTimer() {
    static const HANDLE timer =
        CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    return timer;
}

// While an arrow is held, each of its key repeats would end the wait only to be dispatched for nothing, since the
// arrows are polled through DirectInput. What else the keyboard sends meanwhile is taken when the wait ends, before
// the next frame, where it would first show anyway; the mouse, painting and the rest still end the wait. Hot keys
// are key input too, and the game has none. Wine 8 ends the wait for the X server's key events all the same; waiting
// on there would only move the cost of taking each repeat in from the wait to the frame's deadline.
DWORD WakeMask() {
    return win32::ArrowKeyHeld() ? QS_ALLINPUT & ~(QS_KEY | QS_HOTKEY) : QS_ALLINPUT;
}

}  // namespace

bool PlatformDispatchEvent() {
    MSG message;
    if (quitRequested || !PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        return false;
    }
    if (message.message == WM_QUIT) {
        quitRequested = true;
        return false;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
    return true;
}

void PlatformWaitForEvent(uint32_t deadline) {
    const int64_t nowUs = win32::MicrosecondsNow();
    // Signed difference, so a deadline already passed (or a wrap of the tick count) does not sleep for weeks.
    const int32_t remainingMs = static_cast<int32_t>(deadline - static_cast<uint32_t>(nowUs / 1000));
    if (remainingMs <= 0) {
        return;
    }
    // The tick count turns to `deadline` at the start of that millisecond: wake then, not a millisecond later.
    const int64_t remainingUs = int64_t{remainingMs} * 1000 - nowUs % 1000;
    const HANDLE timer = HighResolutionTimer();
    LARGE_INTEGER due;
    due.QuadPart = -remainingUs * 10;  // relative, in 100 ns units
    // Input of the mask's kinds already in the queue ends the wait too, not only input that came after the last look
    // at it: a repeat queued during the frame does not.
    const DWORD wakeMask = WakeMask();
    if (timer != nullptr && SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
        MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, wakeMask, MWMO_INPUTAVAILABLE);
        return;
    }
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(remainingMs), wakeMask, MWMO_INPUTAVAILABLE);
}
