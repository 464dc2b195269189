// Modal dialogs from the resource templates, showing the shell's values in their controls and reading them back.
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/dialog_values.h"
#include "platform/platform.h"
#include "platform/win32/backend.h"

namespace {

// What the open dialog shows and hands back; the dialog keeps a pointer to it.
struct OpenDialog {
    DialogValues* values;
    DialogLinkHandler onLink;
};

OpenDialog* OpenDialogOf(HWND dialog) {
    return reinterpret_cast<OpenDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

void ShowValue(HWND dialog, const ControlValue& value) {
    const int id = value.control->id;
    switch (value.control->kind) {
        case ControlKind::Edit:
        case ControlKind::Text:
            SetDlgItemTextW(dialog, id, win32::WideFrom1251(value.text.c_str()).c_str());
            break;
        case ControlKind::CheckBox:
        case ControlKind::Radio:
            CheckDlgButton(dialog, id, value.checked ? BST_CHECKED : BST_UNCHECKED);
            break;
        case ControlKind::Slider:
            SendDlgItemMessageW(dialog, id, TBM_SETRANGE, FALSE,
                                MAKELPARAM(value.control->minimum, value.control->maximum));
            SendDlgItemMessageW(dialog, id, TBM_SETPOS, TRUE, value.position);
            break;
        default:
            break;
    }
}

std::string ControlText(HWND dialog, int id) {
    const int length = GetWindowTextLengthW(GetDlgItem(dialog, id));
    std::vector<wchar_t> wide(static_cast<size_t>(length) + 1, L'\0');
    GetDlgItemTextW(dialog, id, wide.data(), length + 1);
    std::string text(static_cast<size_t>(length) + 1, '\0');  // one byte a character in this code page
    win32::Cp1251FromWide(wide.data(), text.data(), length + 1);
    text.resize(std::strlen(text.c_str()));
    return text;
}

void ReadValue(HWND dialog, ControlValue* value) {
    const int id = value->control->id;
    switch (value->control->kind) {
        case ControlKind::Edit:
        case ControlKind::Text:
            value->text = ControlText(dialog, id);
            break;
        case ControlKind::CheckBox:
        case ControlKind::Radio:
            value->checked = IsDlgButtonChecked(dialog, id) == BST_CHECKED;
            break;
        case ControlKind::Slider:
            value->position = static_cast<int32_t>(SendDlgItemMessageW(dialog, id, TBM_GETPOS, 0, 0));
            break;
        default:
            break;
    }
}

// The focus goes where the shell asks; FALSE from WM_INITDIALOG keeps it there.
void ShowValues(HWND dialog, const DialogValues& values) {
    for (const ControlValue& value : values.Controls()) {
        ShowValue(dialog, value);
    }
    if (values.Focus() != 0) {
        SetFocus(GetDlgItem(dialog, values.Focus()));
    }
}

void CloseDialog(HWND dialog, int32_t button) {
    for (ControlValue& value : OpenDialogOf(dialog)->values->Controls()) {
        ReadValue(dialog, &value);
    }
    EndDialog(dialog, button);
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
    // A dialog without a Cancel of its own (About), or a message box, closes all the same.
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
// code 0 (BN_CLICKED, STN_CLICKED); an edit's change notifications carry other codes and are not presses.
INT_PTR CALLBACK NativeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        UnderlineLinks(dialog);
    }
    const OpenDialog* open = OpenDialogOf(dialog);
    if (open == nullptr) {
        return FALSE;
    }
    switch (message) {
        case WM_INITDIALOG:
            ShowValues(dialog, *open->values);
            if (PlatformQuitRequested()) {
                CancelDialog(dialog);
            }
            break;
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED && PressCloses(open->values->Dialog(), LOWORD(wParam), open->onLink)) {
                CloseDialog(dialog, LOWORD(wParam));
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

int32_t PlatformRunDialog(DialogValues* values, bool ownedByMainWindow, DialogLinkHandler onLink) {
    RegisterTrackbarClass();
    OpenDialog open{values, onLink};
    // The wide variant keeps the templates' Russian captions intact on a system whose ANSI code page is not 1251.
    return static_cast<int32_t>(DialogBoxParamW(win32::moduleInstance, MAKEINTRESOURCEW(values->Dialog().id),
                                                ownedByMainWindow ? win32::mainWindowHandle : nullptr, NativeDialogProc,
                                                reinterpret_cast<LPARAM>(&open)));
}
