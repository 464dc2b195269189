// Modal dialogs from the resource templates, run by the shell's dialog procedures, and their controls.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/dialog_templates.h"
#include "platform/platform.h"
#include "platform/win32/backend.h"

namespace {

HWND DialogHandle(PlatformDialog* dialog) {
    return reinterpret_cast<HWND>(dialog);
}

PlatformDialog* GameDialog(HWND dialog) {
    return reinterpret_cast<PlatformDialog*>(dialog);
}

// The settings dialog holds a trackbar, whose window class exists only once the common controls register it.
void RegisterTrackbarClass() {
    INITCOMMONCONTROLSEX controls = {};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_BAR_CLASSES;
    InitCommonControlsEx(&controls);
}

constexpr wchar_t kLinkFontProperty[] = L"TavrikLinkFont";

// The statics that report clicks are the dialog's links.
bool IsLink(HWND control) {
    wchar_t className[16] = {};
    GetClassNameW(control, className, 16);
    return lstrcmpiW(className, L"Static") == 0 && (GetWindowLongW(control, GWL_STYLE) & SS_NOTIFY) != 0;
}

// Links are drawn in the dialog's font, underlined; the font lives as long as the dialog.
void UnderlineLinks(HWND dialog) {
    LOGFONTW underlined = {};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof underlined, &underlined);
    underlined.lfUnderline = TRUE;
    HFONT font = nullptr;
    for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr; control = GetWindow(control, GW_HWNDNEXT)) {
        if (IsLink(control)) {
            font = font != nullptr ? font : CreateFontIndirectW(&underlined);
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
    }
    SetPropW(dialog, kLinkFontProperty, font);
}

void DeleteLinkFont(HWND dialog) {
    if (const HANDLE font = RemovePropW(dialog, kLinkFontProperty)) {
        DeleteObject(font);
    }
}

// The link colour on the dialog's own background; null for the other statics, which keep the default look.
INT_PTR LinkColours(HDC dc, HWND control) {
    if (!IsLink(control)) {
        return 0;
    }
    SetTextColor(dc, RGB((kLinkColour >> 16) & 0xFF, (kLinkColour >> 8) & 0xFF, kLinkColour & 0xFF));
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
}

// The hand over a link, as a browser shows it; true when the cursor was set.
bool SetLinkCursor(HWND dialog, HWND control) {
    if (!IsLink(control)) {
        return false;
    }
    SetCursor(LoadCursorA(nullptr, IDC_HAND));
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
    return true;
}

void CancelDialog(HWND dialog) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // A dialog without a Cancel of its own (About) closes all the same.
    EndDialog(dialog, IDCANCEL);
}

BOOL CALLBACK CancelIfDialog(HWND window, LPARAM) {
    wchar_t className[8] = {};
    GetClassNameW(window, className, 8);
    if (std::wstring(className) == L"#32770") {
        CancelDialog(window);
    }
    return TRUE;
}

// Clicks of buttons and of notifying statics, and OK/Cancel from Enter and Esc, all arrive with notification
// code 0 (BN_CLICKED, STN_CLICKED); an edit's change notifications carry other codes and are not commands.
INT_PTR CALLBACK NativeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        UnderlineLinks(dialog);
    }
    const auto procedure = reinterpret_cast<DialogProc>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (procedure == nullptr) {
        return FALSE;
    }
    switch (message) {
        case WM_INITDIALOG:
            procedure(GameDialog(dialog), DialogMessage::Init, 0);
            if (PlatformQuitRequested()) {
                CancelDialog(dialog);
            }
            break;
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) {
                procedure(GameDialog(dialog), DialogMessage::Command, LOWORD(wParam));
            }
            break;
        case WM_CTLCOLORSTATIC:
            return LinkColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_SETCURSOR:
            return SetLinkCursor(dialog, reinterpret_cast<HWND>(wParam)) ? TRUE : FALSE;
        case WM_DESTROY:
            DeleteLinkFont(dialog);
            break;
        default:
            break;
    }
    return FALSE;
}

}  // namespace

// Message boxes are dialogs of the same class, so they close the same way.
void win32::CancelOpenDialogs() {
    EnumThreadWindows(GetCurrentThreadId(), CancelIfDialog, 0);
}

void PlatformRunDialog(DialogId id, bool ownedByMainWindow, DialogProc procedure) {
    RegisterTrackbarClass();
    // The wide variant keeps the templates' Russian captions intact on a system whose ANSI code page is not 1251.
    DialogBoxParamW(win32::moduleInstance, MAKEINTRESOURCEW(id), ownedByMainWindow ? win32::mainWindowHandle : nullptr,
                    NativeDialogProc, reinterpret_cast<LPARAM>(procedure));
}

void PlatformEndDialog(PlatformDialog* dialog) {
    EndDialog(DialogHandle(dialog), 0);
}

void PlatformSetControlText(PlatformDialog* dialog, int32_t controlId, const char* text) {
    SetDlgItemTextW(DialogHandle(dialog), controlId, win32::WideFrom1251(text).c_str());
}

void PlatformGetControlText(PlatformDialog* dialog, int32_t controlId, char* text, int32_t size) {
    if (size <= 0) {
        return;
    }
    std::vector<wchar_t> wide(static_cast<size_t>(size), L'\0');
    GetDlgItemTextW(DialogHandle(dialog), controlId, wide.data(), size);
    win32::Cp1251FromWide(wide.data(), text, size);
}

void PlatformCheckRadioButton(PlatformDialog* dialog, int32_t firstId, int32_t lastId, int32_t checkedId) {
    CheckRadioButton(DialogHandle(dialog), firstId, lastId, checkedId);
}

bool PlatformIsButtonChecked(PlatformDialog* dialog, int32_t controlId) {
    return IsDlgButtonChecked(DialogHandle(dialog), controlId) == BST_CHECKED;
}

void PlatformSetSliderRange(PlatformDialog* dialog, int32_t controlId, int32_t minimum, int32_t maximum) {
    SendDlgItemMessageW(DialogHandle(dialog), controlId, TBM_SETRANGE, FALSE, MAKELPARAM(minimum, maximum));
}

void PlatformSetSliderPosition(PlatformDialog* dialog, int32_t controlId, int32_t position) {
    SendDlgItemMessageW(DialogHandle(dialog), controlId, TBM_SETPOS, TRUE, position);
}

int32_t PlatformGetSliderPosition(PlatformDialog* dialog, int32_t controlId) {
    return static_cast<int32_t>(SendDlgItemMessageW(DialogHandle(dialog), controlId, TBM_GETPOS, 0, 0));
}

void PlatformSetControlFocus(PlatformDialog* dialog, int32_t controlId) {
    SetFocus(GetDlgItem(DialogHandle(dialog), controlId));
}
