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

PumpResult PlatformPumpEvent() {
    if (quitRequested) {
        return PumpResult::Quit;
    }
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

void PlatformWaitForEvent(uint32_t deadline) {
    // Signed difference, so a deadline already passed (or a wrap of the tick count) does not sleep for weeks.
    const int32_t remaining = static_cast<int32_t>(deadline - GetTickCount());
    if (remaining <= 0) {
        return;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(remaining), QS_ALLINPUT);
}
