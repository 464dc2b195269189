// Ends the desktop session for the game alone, as a logout does: asks its main window whether the session may end,
// then tells it that it ends. Exit code 0 when the window agreed, 1 when there is no game window, 2 when it refused.
#include <windows.h>

#include <cstdio>

int main() {
    HWND game = FindWindowA("TavrikClass", nullptr);
    if (game == nullptr) {
        std::puts("no game window");
        return 1;
    }
    DWORD_PTR agreed = 0;
    constexpr UINT kTimeoutMs = 5000;
    SendMessageTimeoutA(game, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, kTimeoutMs, &agreed);
    if (agreed == FALSE) {
        std::puts("the game refused to end the session");
        return 2;
    }
    // The game may end its process while handling this: no answer is expected.
    SendMessageTimeoutA(game, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, kTimeoutMs, nullptr);
    return 0;
}
