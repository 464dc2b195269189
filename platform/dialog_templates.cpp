// The layouts of the name entry, settings and About dialogs, control by control in template order.
#include "platform/dialog_templates.h"

#include <iterator>

#include "platform/about_info.h"

namespace {

using K = ControlKind;

// Tab visits OK, Cancel and then the edit field, because the rows' order decides it and not their
// place on screen.
constexpr ControlTemplate kNameControls[] = {
    {kIdOk, K::DefaultPushButton, 129, 7, 50, 14, "OK", true, false},
    {kIdCancel, K::PushButton, 129, 25, 50, 14, "Cancel", true, false},
    {kNameEdit, K::Edit, 7, 25, 117, 14, "", true, false},
    {kIdStatic, K::Label, 7, 7, 72, 8, "Enter your name here", false, false},
};

// The three radio buttons stand in a row with no group mark among them, so choosing one clears the
// others; a mark on the second or third would split the choice. The frames enclose by position
// alone: the first spans x 7 to 123 and y 7 to 49, around radio buttons that reach at most x 104
// and y 43, so moving one means checking the other.
constexpr ControlTemplate kSettingsControls[] = {
    {kIdOk, K::DefaultPushButton, 129, 7, 50, 14, "OK", true, false},
    {kIdCancel, K::PushButton, 129, 24, 50, 14, "Cancel", true, false},
    {kNormalRadio, K::RadioButton, 13, 13, 63, 10, "Обычная игра", false, false},
    {kDrunkRadio, K::RadioButton, 13, 23, 64, 10, "Пьяный стиль", false, false},
    {kVeryDrunkRadio, K::RadioButton, 13, 33, 91, 10, "Совсем пьяный стиль", false, false},
    {kSpeedSlider, K::Slider, 13, 116, 160, 13, "Slider1", true, false},
    {kIdStatic, K::Label, 13, 107, 52, 8, "Скорость игры", false, true},
    {kShowInfoCheckBox, K::CheckBox, 13, 50, 141, 16, "Отображать игровую информацию\n(не сохраняется)", true, false},
    {kSpeedLabel, K::Label, 68, 107, 17, 8, "0", false, true},
    {kIdStatic, K::Label, 7, 78, 86, 8, "Оболочка (внешний вид)", false, true},
    {kSkinEdit, K::Edit, 7, 88, 172, 12, "", true, false},
    {kIdStatic, K::EtchedFrame, 7, 7, 116, 42, "", false, false},
    {kIdStatic, K::EtchedFrame, 7, 105, 172, 30, "", false, false},
};

// The long text is one label, its adjacent literals joined by the compiler. Its nine lines, the
// blank one included, take 72 units at 8 a line and fit the height of 83; two more lines would
// not.
constexpr ControlTemplate kAboutControls[] = {
    {kIdOk, K::DefaultPushButton, 129, 7, 50, 14, "OK", true, false},
    {kIdStatic, K::Icon, 7, 7, 20, 20, "", false, false},
    {kIdStatic, K::SunkenFrame, 7, 34, 172, 128, "", false, false},
    {kIdStatic, K::Label, 13, 127, 78, 8, kAboutCredit, false, false},
    {kEmailLink, K::ClickableLabel, 26, 138, 66, 8, kAboutEmail, true, false},
    {kWebPageLink, K::ClickableLabel, 26, 148, 87, 8, kAboutWebPage, false, false},
    {kIdStatic, K::Label, 13, 38, 160, 83,
     "В этой версии:\n"
     " - Возможность менять внешний вид игры\n"
     " - Несколько стилей игры\n"
     " - Регулировка скорости\n"
     "\n"
     "Перспективы:\n"
     " - Поддержка классической версии\n"
     " - Обновление появления фигур\n"
     " - Новые библиотеки skin",
     false, false},
};

// Sizes leave a margin of 7 units after the outermost controls: the name dialog's buttons end at
// 129 + 50 = 179 of 186, its edit field at 25 + 14 = 39 of 46. Counts come from the arrays, so a
// new row needs no change here.
constexpr DialogTemplate kDialogs[] = {
    {kNameDialog, 186, 46, nullptr, kNameControls, std::size(kNameControls)},
    {kSettingsDialog, 186, 142, nullptr, kSettingsControls, std::size(kSettingsControls)},
    {kAboutDialog, 186, 169, "О программе...", kAboutControls, std::size(kAboutControls)},
};

}  // namespace

NativeControlClass NativeClassOf(ControlKind kind) {
    switch (kind) {
        case K::PushButton:
            return NativeControlClass{"Button", "BS_PUSHBUTTON", ""};
        case K::DefaultPushButton:
            return NativeControlClass{"Button", "BS_DEFPUSHBUTTON", ""};
        case K::RadioButton:
            return NativeControlClass{"Button", "BS_AUTORADIOBUTTON", ""};
        case K::CheckBox:
            // Without BS_MULTILINE the line break in the information check box's text would not
            // give a second line.
            return NativeControlClass{"Button", "BS_AUTOCHECKBOX | BS_MULTILINE", ""};
        case K::Edit:
            return NativeControlClass{"Edit", "ES_LEFT | ES_AUTOHSCROLL | WS_BORDER", ""};
        case K::Label:
            return NativeControlClass{"Static", "SS_LEFT", ""};
        case K::ClickableLabel:
            // A static control tells its parent about clicks only with SS_NOTIFY.
            return NativeControlClass{"Static", "SS_LEFT | SS_NOTIFY", ""};
        case K::Slider:
            return NativeControlClass{"msctls_trackbar32", "TBS_HORZ | TBS_NOTICKS | TBS_BOTH", ""};
        case K::Icon:
            return NativeControlClass{"Static", "SS_ICON | SS_SUNKEN", "WS_EX_DLGMODALFRAME"};
        case K::EtchedFrame:
            return NativeControlClass{"Static", "SS_ETCHEDFRAME", ""};
        case K::SunkenFrame:
            return NativeControlClass{"Static", "SS_BLACKFRAME | SS_SUNKEN", ""};
    }
    // Reached only by a value outside the enumeration, which is then written as a plain label.
    return NativeControlClass{"Static", "SS_LEFT", ""};
}

DialogTemplateList AllDialogTemplates() {
    return {kDialogs, std::size(kDialogs)};
}

// The result points into the constant table, so it stays valid for the whole run and is not the
// caller's to free.
const DialogTemplate* FindDialogTemplate(DialogId id) {
    for (const DialogTemplate& dialog : kDialogs) {
        if (dialog.id == id) {
            return &dialog;
        }
    }
    return nullptr;
}
