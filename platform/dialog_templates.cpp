// The layouts of the name entry, settings and About dialogs, control by control in template order.
#include "platform/dialog_templates.h"

#include <iterator>

#include "platform/about_info.h"

namespace {

using K = ControlKind;

// Each row gives id, kind, x, y, width, height, text, tabStop and group, in that order. Rows are
// also the tab order, so the focus goes from OK to Cancel and then to the edit, wherever they lie.
constexpr ControlTemplate kNameControls[] = {
    {kIdOk, K::DefaultButton, 129, 7, 50, 14, "OK", true, false},
    {kIdCancel, K::Button, 129, 25, 50, 14, "Cancel", true, false},
    {kNameEdit, K::Edit, 7, 25, 117, 14, "", true, false},
    {kIdStatic, K::Text, 7, 7, 72, 8, "Enter your name here", false, false},
};

// The three radios must stay next to each other, because DialogValues::CheckRadio takes an
// unbroken run of radios as one group. The slider's row goes on to its minimum and maximum, 0 and
// 100; the other rows leave both at 0.
constexpr ControlTemplate kSettingsControls[] = {
    {kIdOk, K::DefaultButton, 129, 7, 50, 14, "OK", true, false},
    {kIdCancel, K::Button, 129, 24, 50, 14, "Cancel", true, false},
    {kNormalRadio, K::Radio, 13, 13, 63, 10, "Обычная игра", false, false},
    {kDrunkRadio, K::Radio, 13, 23, 64, 10, "Пьяный стиль", false, false},
    {kVeryDrunkRadio, K::Radio, 13, 33, 91, 10, "Совсем пьяный стиль", false, false},
    {kSpeedSlider, K::Slider, 13, 116, 160, 13, "Slider1", true, false, 0, 100},
    {kIdStatic, K::Text, 13, 107, 52, 8, "Скорость игры", false, true},
    {kShowInfoCheckBox, K::CheckBox, 13, 50, 141, 16, "Отображать игровую информацию\n(не сохраняется)", true, false},
    {kSpeedLabel, K::Text, 68, 107, 17, 8, "0", false, true},
    {kIdStatic, K::Text, 7, 78, 86, 8, "Оболочка (внешний вид)", false, true},
    {kSkinEdit, K::Edit, 7, 88, 172, 12, "", true, false},
    {kIdStatic, K::GroupFrame, 7, 7, 116, 42, "", false, false},
    {kIdStatic, K::GroupFrame, 7, 105, 172, 30, "", false, false},
};

// The links have ids of their own so that PressCloses can tell them apart. The long text has nine
// lines of 8 units, 72 of its 83, so a tenth still fits and an eleventh would not.
constexpr ControlTemplate kAboutControls[] = {
    {kIdOk, K::DefaultButton, 129, 7, 50, 14, "OK", true, false},
    {kIdStatic, K::Icon, 7, 7, 20, 20, "", false, false},
    {kIdStatic, K::SunkenFrame, 7, 34, 172, 128, "", false, false},
    {kIdStatic, K::Text, 13, 127, 78, 8, kAboutCredit, false, false},
    {kEmailLink, K::Link, 26, 138, 66, 8, kAboutEmail, true, false},
    {kWebPageLink, K::Link, 26, 148, 87, 8, kAboutWebPage, false, false},
    {kIdStatic, K::Text, 13, 38, 160, 83,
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

// The counts come from the arrays, so a new control needs only its row. About has a caption and
// leaves its title null.
constexpr DialogTemplate kDialogs[] = {
    {kNameDialog, 186, 46, nullptr, kNameControls, std::size(kNameControls), "Enter your name"},
    {kSettingsDialog, 186, 142, nullptr, kSettingsControls, std::size(kSettingsControls), "Настройки"},
    {kAboutDialog, 186, 169, "О программе...", kAboutControls, std::size(kAboutControls)},
};

}  // namespace

// The list only points at the static table, so it can be copied freely and stays valid for the
// whole run.
DialogTemplateList AllDialogTemplates() {
    return {kDialogs, std::size(kDialogs)};
}

const DialogTemplate* FindDialogTemplate(DialogId id) {
    for (const DialogTemplate& dialog : kDialogs) {
        if (dialog.id == id) {
            return &dialog;
        }
    }
    return nullptr;
}

// The first match wins. Many controls share kIdStatic, so looking that id up gives merely the
// first of them; callers that take an id from outside rule it out beforehand.
const ControlTemplate* FindControl(const DialogTemplate& dialog, int32_t id) {
    for (size_t i = 0; i < dialog.controlCount; ++i) {
        if (dialog.controls[i].id == id) {
            return &dialog.controls[i];
        }
    }
    return nullptr;
}
