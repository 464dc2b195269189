// Modal dialogs from the resource templates, run by the shell's dialog procedures, and their controls.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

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
    }
    const auto procedure = reinterpret_cast<DialogProc>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (procedure == nullptr) {
        return FALSE;
    }
    if (message == WM_INITDIALOG) {
        procedure(GameDialog(dialog), DialogMessage::Init, 0);
        if (PlatformQuitRequested()) {
            CancelDialog(dialog);
        }
    } else if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        procedure(GameDialog(dialog), DialogMessage::Command, LOWORD(wParam));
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
