// Modal dialogs: the page builds an HTML <dialog> from the one layout, control by control; the shell's procedure
// receives its commands one at a time, and reads and writes its controls by id.
#include <string>

#include "platform/common/cp1251.h"
#include "platform/dialog_templates.h"
#include "platform/web/backend.h"

struct PlatformDialog {
    const DialogTemplate* layout = nullptr;
    DialogProc procedure = nullptr;
    int page = -1;  // the page's number for the open <dialog>
    bool ended = false;
    std::string chosenSkin;  // the name of the skin file chosen or dropped last into this dialog, if any
};

namespace {

// The skin field shares its line with a button that opens the browser's file chooser.
constexpr int32_t kChooserWidth = 44;  // dialog units, room for its Russian text
constexpr int32_t kChooserGap = 3;

const char* DialogName(DialogId id) {
    switch (id) {
        case kNameDialog:
            return "name";
        case kSettingsDialog:
            return "settings";
        case kAboutDialog:
            return "about";
    }
    return "";
}

const char* KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::PushButton:
            return "button";
        case ControlKind::DefaultPushButton:
            return "default-button";
        case ControlKind::RadioButton:
            return "radio";
        case ControlKind::CheckBox:
            return "check-box";
        case ControlKind::Edit:
            return "edit";
        case ControlKind::Label:
            return "label";
        case ControlKind::ClickableLabel:
            return "link";
        case ControlKind::Slider:
            return "slider";
        case ControlKind::Icon:
            return "icon";
        case ControlKind::EtchedFrame:
            return "etched-frame";
        case ControlKind::SunkenFrame:
            return "sunken-frame";
    }
    return "label";
}

void AddControl(const PlatformDialog& dialog, const ControlTemplate& control) {
    int32_t width = control.width;
    if (control.id == kSkinEdit) {
        width -= kChooserWidth + kChooserGap;
        tavrik_dialog_add_skin_chooser(dialog.page, control.x + width + kChooserGap, control.y - 1, kChooserWidth,
                                       control.height + 2);
    }
    tavrik_dialog_add_control(dialog.page, control.id, KindName(control.kind), control.x, control.y, width,
                              control.height, control.text, control.tabStop ? 1 : 0, control.group ? 1 : 0);
}

void BuildDialog(PlatformDialog* dialog) {
    const DialogTemplate& layout = *dialog->layout;
    dialog->page = tavrik_dialog_open(DialogName(layout.id), layout.width, layout.height,
                                      layout.caption != nullptr ? layout.caption : "");
    for (size_t i = 0; i < layout.controlCount; ++i) {
        AddControl(*dialog, layout.controls[i]);
    }
}

void SendDialogCommand(PlatformDialog* dialog, int32_t controlId) {
    if (!dialog->ended) {
        dialog->procedure(dialog, DialogMessage::Command, controlId);
    }
}

// The chosen file's name goes into the skin field, as if typed.
void ShowChosenSkin(PlatformDialog* dialog) {
    dialog->chosenSkin = ChosenSkinName();
    PlatformSetControlText(dialog, kSkinEdit, dialog->chosenSkin.c_str());
}

// The chosen file goes where the loader looks only when OK takes the field naming it: Cancel, or another name typed
// over it, leaves the player's skins as they were.
void KeepChosenSkinForOk(PlatformDialog* dialog) {
    if (dialog->chosenSkin.empty()) {
        return;
    }
    std::string field(dialog->chosenSkin.size() + 2, '\0');  // room to see a longer name
    PlatformGetControlText(dialog, kSkinEdit, field.data(), static_cast<int32_t>(field.size()));
    field.resize(field.find('\0'));
    if (field == dialog->chosenSkin) {
        KeepChosenSkin(dialog->chosenSkin);
    }
}

void RunUntilEnded(PlatformDialog* dialog) {
    while (!dialog->ended) {
        const int32_t command = tavrik_dialog_next_command(dialog->page);
        if (command == kSkinFileChosen) {
            ShowChosenSkin(dialog);
            continue;
        }
        if (command == kIdOk) {
            KeepChosenSkinForOk(dialog);
        }
        SendDialogCommand(dialog, command);
        // Leaving the page closes the dialog as its Cancel would; one without a Cancel of its own closes all the same.
        if (PlatformQuitRequested()) {
            PlatformEndDialog(dialog);
        }
    }
}

}  // namespace

void PlatformRunDialog(DialogId id, bool, DialogProc procedure) {
    PlatformDialog dialog;
    dialog.layout = FindDialogTemplate(id);
    dialog.procedure = procedure;
    if (dialog.layout == nullptr) {
        return;
    }
    BuildDialog(&dialog);
    procedure(&dialog, DialogMessage::Init, 0);
    tavrik_dialog_show(dialog.page);
    RunUntilEnded(&dialog);
    tavrik_dialog_close(dialog.page);
    ReportFocusAfterModal();
}

void PlatformEndDialog(PlatformDialog* dialog) {
    dialog->ended = true;
}

void PlatformSetControlText(PlatformDialog* dialog, int32_t controlId, const char* text) {
    tavrik_dialog_set_text(dialog->page, controlId, cp1251::ToUtf8(text).c_str());
}

void PlatformGetControlText(PlatformDialog* dialog, int32_t controlId, char* text, int32_t size) {
    if (size <= 0) {
        return;
    }
    std::string utf8(static_cast<size_t>(tavrik_dialog_text_bytes(dialog->page, controlId)) + 1, '\0');
    tavrik_dialog_copy_text(dialog->page, controlId, utf8.data(), static_cast<int>(utf8.size()));
    cp1251::FromUtf8(utf8.c_str(), text, size);
}

void PlatformCheckRadioButton(PlatformDialog* dialog, int32_t firstId, int32_t lastId, int32_t checkedId) {
    for (int32_t id = firstId; id <= lastId; ++id) {
        tavrik_dialog_set_checked(dialog->page, id, id == checkedId ? 1 : 0);
    }
}

bool PlatformIsButtonChecked(PlatformDialog* dialog, int32_t controlId) {
    return tavrik_dialog_is_checked(dialog->page, controlId) != 0;
}

void PlatformSetSliderRange(PlatformDialog* dialog, int32_t controlId, int32_t minimum, int32_t maximum) {
    tavrik_dialog_set_slider_range(dialog->page, controlId, minimum, maximum);
}

void PlatformSetSliderPosition(PlatformDialog* dialog, int32_t controlId, int32_t position) {
    tavrik_dialog_set_slider_position(dialog->page, controlId, position);
}

int32_t PlatformGetSliderPosition(PlatformDialog* dialog, int32_t controlId) {
    return tavrik_dialog_slider_position(dialog->page, controlId);
}

void PlatformSetControlFocus(PlatformDialog* dialog, int32_t controlId) {
    tavrik_dialog_focus(dialog->page, controlId);
}
