// Prints the state of the game's open dialog or error box: its title and owner, checked buttons, the slider, texts
// and the focused control.
#include <windows.h>

#include <commctrl.h>
#include <tlhelp32.h>

#include <cstdio>
#include <string>

namespace {

constexpr char kGameExecutable[] = "tavrik.exe";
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

// The game is found by its process rather than its window: a missing skin is reported before the window exists.
DWORD GameProcess() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return 0;
    }
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    DWORD found = 0;
    for (BOOL more = Process32First(snapshot, &entry); more && found == 0; more = Process32Next(snapshot, &entry)) {
        if (_stricmp(entry.szExeFile, kGameExecutable) == 0) {
            found = entry.th32ProcessID;
        }
    }
    CloseHandle(snapshot);
    return found;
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
    Search search = {GameProcess(), nullptr};
    if (search.gameProcess == 0) {
        std::printf("no game process\n");
        return 2;
    }
    EnumWindows(FindGameDialog, reinterpret_cast<LPARAM>(&search));
    if (search.dialog == nullptr) {
        std::printf("no dialog\n");
        return 1;
    }
    std::printf("title %s\n", Utf8Text(search.dialog).c_str());
    std::printf("owner %s\n", GetWindow(search.dialog, GW_OWNER) != nullptr ? "window" : "none");
    for (HWND control = GetWindow(search.dialog, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT)) {
        PrintControl(control);
    }
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    const DWORD dialogThread = GetWindowThreadProcessId(search.dialog, nullptr);
    if (GetGUIThreadInfo(dialogThread, &thread) && thread.hwndFocus != nullptr) {
        std::printf("focus %d\n", GetDlgCtrlID(thread.hwndFocus));
    }
    return 0;
}
