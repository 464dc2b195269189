// The error box and handing links to the desktop.
#include <windows.h>

#include <shellapi.h>

#include "platform/platform.h"
#include "platform/win32/backend.h"

// Once the session is ending, no box waits for the user any more.
void PlatformShowError(bool ownedByMainWindow, const char* text) {
    if (PlatformQuitRequested()) {
        return;
    }
    MessageBoxW(ownedByMainWindow ? win32::mainWindowHandle : nullptr, win32::WideFrom1251(text).c_str(), L"Error",
                MB_ICONERROR);
}

void PlatformOpenLink(const char* target) {
    ShellExecuteA(win32::mainWindowHandle, "open", target, nullptr, nullptr, SW_SHOW);
}
