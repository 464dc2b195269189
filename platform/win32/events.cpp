// The thread's message queue: taking one message, and sleeping until one arrives or a deadline passes.
#include "platform/platform.h"
#include "platform/win32/backend.h"

PumpResult PlatformPumpEvent() {
    MSG message;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        return PumpResult::Nothing;
    }
    if (message.message == WM_QUIT) {
        return PumpResult::Quit;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
    return PumpResult::Dispatched;
}

// The end of the session reaches the window procedure at once, modal dialog or not (WM_ENDSESSION), and WM_QUIT
// only the frame loop's pump: no quit here ever waits for a modal window to close.
bool PlatformQuitRequested() {
    return false;
}

void PlatformWaitForEvent(uint32_t deadline) {
    // Signed difference, so a deadline already passed (or a wrap of the tick count) does not sleep for weeks.
    const int32_t remaining = static_cast<int32_t>(deadline - GetTickCount());
    if (remaining <= 0) {
        return;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(remaining), QS_ALLINPUT);
}
