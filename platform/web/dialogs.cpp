// Modal dialogs: the page builds an HTML <dialog> from the one layout and the shell's values, handed over as one
// JSON block, reports the presses one at a time, and hands back what its controls hold when it closes.
#include <cstdio>
#include <sstream>
#include <string>

#include "platform/about_info.h"
#include "platform/common/cp1251.h"
#include "platform/dialog_values.h"
#include "platform/web/backend.h"

namespace {

// The skin field shares its line with a button that opens the browser's file chooser.
constexpr int32_t kChooserWidth = 44;  // dialog units, room for its Russian text
constexpr int32_t kChooserGap = 3;

// The settings dialog opened for a refused skin has a row more below the layout: the skins to choose from, since
// the browser has no folder to look in. Dialog units, in the layout's margins.
constexpr int32_t kChoiceMargin = 7;
constexpr int32_t kChoiceHeight = 14;
constexpr int32_t kChoiceLabelWidth = 76;
constexpr int32_t kChoiceLabelHeight = 8;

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

// A JSON string of UTF-8 text.
std::string Json(const std::string& utf8) {
    std::string quoted = "\"";
    for (const char c : utf8) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string Rectangle(int32_t x, int32_t y, int32_t width, int32_t height) {
    return "\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + ",\"width\":" + std::to_string(width) +
           ",\"height\":" + std::to_string(height);
}

// The shell's value of `control`; null for a control that holds none, which shows the layout's text.
const ControlValue* ValueOf(const DialogValues& values, const ControlTemplate& control) {
    for (const ControlValue& value : values.Controls()) {
        if (value.control == &control) {
            return &value;
        }
    }
    return nullptr;
}

// A radio or a check box holds a value but keeps the layout's caption; a text or an edit shows the shell's text.
bool ShowsValueText(const ControlTemplate& control, const ControlValue* value) {
    return value != nullptr && control.kind != ControlKind::Radio && control.kind != ControlKind::CheckBox;
}

std::string ControlJson(const DialogValues& values, const ControlTemplate& control) {
    int32_t width = control.width;
    std::string chooser;
    if (control.id == kSkinEdit) {
        width -= kChooserWidth + kChooserGap;
        chooser = ",\"chooser\":{" +
                  Rectangle(control.x + width + kChooserGap, control.y - 1, kChooserWidth, control.height + 2) + "}";
    }
    const ControlValue* value = ValueOf(values, control);
    std::string json =
        R"({"id":)" + std::to_string(control.id) + R"(,"kind":")" + PageControlKind(control.kind) + R"(",)" +
        Rectangle(control.x, control.y, width, control.height) +
        ",\"tabStop\":" + (control.tabStop ? "true" : "false") + ",\"group\":" + (control.group ? "true" : "false") +
        ",\"minimum\":" + std::to_string(control.minimum) + ",\"maximum\":" + std::to_string(control.maximum) +
        ",\"text\":" + Json(ShowsValueText(control, value) ? cp1251::ToUtf8(value->text.c_str()) : control.text) +
        chooser;
    if (value != nullptr) {
        json += ",\"checked\":" + std::string(value->checked ? "true" : "false") +
                ",\"position\":" + std::to_string(value->position);
    }
    return json + "}";
}

// The page shows no link to an address the game does not own.
bool Shown(const ControlTemplate& control) {
    return control.kind != ControlKind::Link || !kAboutAddressesArePlaceholders;
}

// The row of skins below the layout, whose last line is its bottom margin.
std::string SkinChoiceJson(const DialogTemplate& layout) {
    const int32_t top = layout.height - kChoiceMargin + kChoiceMargin / 2;
    const int32_t listLeft = kChoiceMargin + kChoiceLabelWidth;
    std::string skins;
    for (const OfferedSkin& skin : OfferedSkins()) {
        skins += (skins.empty() ? "" : ",") + std::string("{\"name\":") + Json(skin.name) +
                 ",\"isDefault\":" + (skin.isDefault ? "true" : "false") + "}";
    }
    return R"(,"skinChoice":{"field":)" + std::to_string(kSkinEdit) + ",\"label\":{" +
           Rectangle(kChoiceMargin, top + (kChoiceHeight - kChoiceLabelHeight) / 2, kChoiceLabelWidth,
                     kChoiceLabelHeight) +
           "},\"list\":{" + Rectangle(listLeft, top, layout.width - kChoiceMargin - listLeft, kChoiceHeight) +
           "},\"skins\":[" + skins + "]}";
}

// The skin loader's settings dialog is the one without an owner.
bool OffersSkins(const DialogValues& values, bool ownedByMainWindow) {
    return values.Dialog().id == kSettingsDialog && !ownedByMainWindow;
}

std::string DialogJson(const DialogValues& values, bool ownedByMainWindow) {
    const DialogTemplate& layout = values.Dialog();
    const bool offersSkins = OffersSkins(values, ownedByMainWindow);
    const int32_t height = layout.height + (offersSkins ? kChoiceHeight + kChoiceMargin / 2 : 0);
    std::string json = R"({"name":")" + std::string(DialogName(layout.id)) + R"(","width":)" +
                       std::to_string(layout.width) + ",\"height\":" + std::to_string(height) +
                       ",\"caption\":" + Json(layout.caption != nullptr ? layout.caption : "") +
                       ",\"focus\":" + std::to_string(values.Focus()) + ",\"controls\":[";
    const char* separator = "";
    for (size_t i = 0; i < layout.controlCount; ++i) {
        if (Shown(layout.controls[i])) {
            json += separator + ControlJson(values, layout.controls[i]);
            separator = ",";
        }
    }
    return json + "]" + (offersSkins ? SkinChoiceJson(layout) : "") + "}";
}

// The page's block of what the controls hold: a line "id checked position text" each, in the values' order.
void ReadValues(int page, DialogValues* values) {
    std::string block(static_cast<size_t>(tavrik_dialog_values_bytes(page)) + 1, '\0');
    tavrik_dialog_copy_values(page, block.data(), static_cast<int>(block.size()));
    block.erase(block.find('\0'));
    std::istringstream lines(block);
    for (ControlValue& value : values->Controls()) {
        int id = 0;
        int checked = 0;
        std::string text;
        lines >> id >> checked >> value.position;
        lines.get();  // the space before the text
        std::getline(lines, text);
        value.checked = checked != 0;
        value.text = cp1251::FromUtf8(text);
    }
}

struct OpenDialog {
    DialogValues* values;
    DialogLinkHandler onLink;
    int page;                // the page's number for the open <dialog>
    std::string chosenSkin;  // the name of the skin file chosen or dropped last into this dialog, if any
    int32_t button = 0;
};

// The chosen file's name goes into the skin field, as if typed.
void ShowChosenSkin(OpenDialog* dialog) {
    dialog->chosenSkin = ChosenSkinName();
    tavrik_dialog_set_text(dialog->page, kSkinEdit, cp1251::ToUtf8(dialog->chosenSkin.c_str()).c_str());
}

// The chosen file goes where the loader looks only when OK takes the field naming it: Cancel, or another name typed
// over it, leaves the player's skins as they were.
void Close(OpenDialog* dialog, int32_t button) {
    ReadValues(dialog->page, dialog->values);
    if (button == kIdOk && !dialog->chosenSkin.empty() && dialog->values->Text(kSkinEdit) == dialog->chosenSkin) {
        KeepChosenSkin(dialog->chosenSkin);
    }
    dialog->button = button;
}

void RunUntilClosed(OpenDialog* dialog) {
    while (dialog->button == 0) {
        const int32_t command = tavrik_dialog_next_command(dialog->page);
        if (command == kSkinFileChosen) {
            ShowChosenSkin(dialog);
        } else if (PressCloses(dialog->values->Dialog(), command, dialog->onLink)) {
            Close(dialog, command);
        } else if (PlatformQuitRequested()) {
            // Leaving the page closes the dialog as its Cancel would; one without a Cancel closes all the same.
            Close(dialog, kIdCancel);
        }
    }
}

}  // namespace

int32_t PlatformRunDialog(DialogValues* values, bool ownedByMainWindow, DialogLinkHandler onLink) {
    OpenDialog dialog{values, onLink, tavrik_dialog_open(DialogJson(*values, ownedByMainWindow).c_str()), ""};
    tavrik_dialog_show(dialog.page);
    RunUntilClosed(&dialog);
    tavrik_dialog_close(dialog.page);
    ReportFocusAfterModal();
    return dialog.button;
}
