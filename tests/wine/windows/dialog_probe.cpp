// Prints the state of the game's open dialog: checked buttons, the slider, texts and the focused control.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <string>

namespace {

constexpr char kGameTitle[] = "The Tavrik!";
constexpr char kDialogClass[] = "#32770";

struct Search {
    DWORD gameProcess;
    HWND dialog;
};

BOOL CALLBACK FindGameDialog(HWND window, LPARAM parameter) {
    Search* search = reinterpret_cast<Search*>(parameter);
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search->gameProcess && IsWindowVisible(window) && std::string(className) == kDialogClass) {
        search->dialog = window;
        return FALSE;
    }
    return TRUE;
}

// The control's text in UTF-8, with line breaks written as \n so that each control stays on one line.
std::string Utf8Text(HWND control) {
    wchar_t wide[256] = {};
    SendMessageW(control, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(wide));
    char utf8[1024] = {};
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::string text;
    for (const char* c = utf8; *c != '\0'; ++c) {
        text += *c == '\n' ? std::string("\\n") : *c == '\r' ? std::string() : std::string(1, *c);
    }
    return text;
}

// One line per control: "<id> <class> <state>", where the state is what that kind of control holds.
void PrintControl(HWND control) {
    const int id = GetDlgCtrlID(control);
    char className[64] = {};
    GetClassNameA(control, className, sizeof className);
    const std::string kind = className;
    if (kind == TRACKBAR_CLASSA) {
        std::printf("%d slider %ld\n", id, static_cast<long>(SendMessageW(control, TBM_GETPOS, 0, 0)));
    } else if (_stricmp(className, "Button") == 0) {
        const LRESULT checked = SendMessageW(control, BM_GETCHECK, 0, 0);
        std::printf("%d button %d %s\n", id, checked == BST_CHECKED ? 1 : 0, Utf8Text(control).c_str());
    } else {
        std::printf("%d %s %s\n", id, className, Utf8Text(control).c_str());
    }
}

}  // namespace

int main() {
    const HWND game = FindWindowA(nullptr, kGameTitle);
    if (game == nullptr) {
        std::printf("no game window\n");
        return 2;
    }
    Search search = {0, nullptr};
    const DWORD gameThread = GetWindowThreadProcessId(game, &search.gameProcess);
    EnumWindows(FindGameDialog, reinterpret_cast<LPARAM>(&search));
    if (search.dialog == nullptr) {
        std::printf("no dialog\n");
        return 1;
    }
    for (HWND control = GetWindow(search.dialog, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT)) {
        PrintControl(control);
    }
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    if (GetGUIThreadInfo(gameThread, &thread) && thread.hwndFocus != nullptr) {
        std::printf("focus %d\n", GetDlgCtrlID(thread.hwndFocus));
    }
    return 0;
}
