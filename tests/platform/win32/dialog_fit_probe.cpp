// Opens each of the game's dialogs from its resources, unseen, at the desktop's DPI and measures every text with
// the dialog's own font against its control: prints one line per text and exits with 1 when any does not fit.
//   dialog_fit_probe GAME_EXE
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kDialogs[] = {101, 103, 104};  // name entry, settings, About

INT_PTR CALLBACK IgnoreMessages(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

std::wstring ControlText(HWND control) {
    wchar_t text[512] = {};
    GetWindowTextW(control, text, 512);
    return text;
}

std::string Utf8(const std::wstring& text) {
    char utf8[1024] = {};
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8, sizeof utf8, nullptr, nullptr);
    std::string escaped;
    for (const char* c = utf8; *c != '\0'; ++c) {
        escaped += *c == '\n' ? std::string("\\n") : std::string(1, *c);
    }
    return escaped;
}

// Static texts that show words; frames, icons and empty statics hold none.
bool ShowsText(HWND control) {
    char className[32] = {};
    GetClassNameA(control, className, sizeof className);
    const LONG type = GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK;
    return _stricmp(className, "Static") == 0 && (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) &&
           !ControlText(control).empty();
}

// The text's size as the control draws it: its widest line, and its lines one under the other.
SIZE TextSize(HWND control, const std::wstring& text) {
    const HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    SIZE size = {0, 0};
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(L'\n', start), text.size());
        SIZE line = {};
        GetTextExtentPoint32W(dc, text.c_str() + start, static_cast<int>(end - start), &line);
        size.cx = std::max(size.cx, line.cx);
        size.cy += metrics.tmHeight;
        start = end + 1;
    }
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size;
}

// True when every text of the dialog fits; prints each measurement.
bool DialogTextsFit(HMODULE game, int dialogId) {
    const HWND dialog = CreateDialogParamW(game, MAKEINTRESOURCEW(dialogId), nullptr, IgnoreMessages, 0);
    if (dialog == nullptr) {
        std::printf("dialog %d could not be created (error %lu)\n", dialogId, GetLastError());
        return false;
    }
    bool fits = true;
    for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr; control = GetWindow(control, GW_HWNDNEXT)) {
        if (!ShowsText(control)) {
            continue;
        }
        const std::wstring text = ControlText(control);
        const SIZE needed = TextSize(control, text);
        RECT client = {};
        GetClientRect(control, &client);
        const bool controlFits = needed.cx <= client.right && needed.cy <= client.bottom;
        fits = fits && controlFits;
        std::printf("%s dialog %d control %d \"%s\": text %ldx%ld, control %ldx%ld\n", controlFits ? "fits" : "CUT",
                    dialogId, GetDlgCtrlID(control), Utf8(text).c_str(), needed.cx, needed.cy, client.right,
                    client.bottom);
    }
    DestroyWindow(dialog);
    return fits;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::printf("usage: dialog_fit_probe GAME_EXE\n");
        return 2;
    }
    // Aware of the DPI as the game is, so that the dialogs are laid out at the desktop's DPI, not scaled afterwards.
    SetProcessDPIAware();
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    const HMODULE game = LoadLibraryExW(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (game == nullptr) {
        std::printf("cannot open %ls\n", argv[1]);
        return 2;
    }
    HDC screen = GetDC(nullptr);
    std::printf("desktop %d DPI\n", GetDeviceCaps(screen, LOGPIXELSX));
    ReleaseDC(nullptr, screen);
    bool fits = true;
    for (const int id : kDialogs) {
        fits = DialogTextsFit(game, id) && fits;
    }
    return fits ? 0 : 1;
}
