// Modal dialogs: running one from its layout, showing the shell's values in its controls and reading them back.
#include <cmath>
#include <cstring>
#include <string>

#include "platform/gtk/backend.h"
#include "platform/gtk/dialog.h"

namespace {

// A button's or link's text widget, or the widget itself.
GtkWidget* TextWidget(GtkWidget* widget) {
    return GTK_IS_BIN(widget) ? gtk_bin_get_child(GTK_BIN(widget)) : widget;
}

void ShowValue(GtkWidget* widget, const ControlValue& value) {
    switch (value.control->kind) {
        case ControlKind::Edit:
            gtk_entry_set_text(GTK_ENTRY(widget), Utf8From1251(value.text.c_str()).c_str());
            break;
        case ControlKind::Text:
            gtk_label_set_text(GTK_LABEL(TextWidget(widget)), Utf8From1251(value.text.c_str()).c_str());
            break;
        case ControlKind::CheckBox:
        case ControlKind::Radio:
            // Setting the active radio button to false leaves it on, since GTK keeps one of a
            // group active; it goes off when the checked one is set.
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget), value.checked);
            break;
        case ControlKind::Slider:
            gtk_range_set_value(GTK_RANGE(widget), value.position);
            break;
        default:
            break;
    }
}

std::string Cp1251Text(const char* utf8) {
    // The extra byte is for the NUL: two Cyrillic letters are four bytes in UTF-8, so the buffer
    // has five, and the resize below cuts it to the two bytes written.
    std::string text(std::strlen(utf8) + 1, '\0');  // never more bytes than the UTF-8 has
    Cp1251FromUtf8(utf8, text.data(), static_cast<int>(text.size()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

void ReadValue(GtkWidget* widget, ControlValue* value) {
    switch (value->control->kind) {
        case ControlKind::Edit:
            value->text = Cp1251Text(gtk_entry_get_text(GTK_ENTRY(widget)));
            break;
        case ControlKind::Text:
            value->text = Cp1251Text(gtk_label_get_text(GTK_LABEL(TextWidget(widget))));
            break;
        case ControlKind::CheckBox:
        case ControlKind::Radio:
            value->checked = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget)) != FALSE;
            break;
        case ControlKind::Slider:
            value->position = static_cast<int32_t>(std::lround(gtk_range_get_value(GTK_RANGE(widget))));
            break;
        default:
            break;
    }
}

void ShowValues(OpenDialog* dialog) {
    for (const ControlValue& value : dialog->values->Controls()) {
        // `at` throws for an id without a widget, so a control that carries a value needs an id
        // other than kIdStatic.
        ShowValue(dialog->controls.at(value.control->id), value);
    }
    if (dialog->values->Focus() != 0) {
        gtk_widget_grab_focus(dialog->controls.at(dialog->values->Focus()));
    }
}

// Only the first close counts. The values are read back whichever button closed the dialog, Cancel
// included, so the caller has to go by the returned button.
void Close(OpenDialog* dialog, int32_t button) {
    if (dialog->button != 0) {
        return;
    }
    for (ControlValue& value : dialog->values->Controls()) {
        ReadValue(dialog->controls.at(value.control->id), &value);
    }
    dialog->button = button;
    // There is no loop yet when the dialog is cancelled before it runs; the button set above then
    // keeps PlatformRunDialog from starting one.
    if (dialog->loop != nullptr) {
        g_main_loop_quit(dialog->loop);
    }
}

// A termination signal closes the dialog as its Cancel would; one without a Cancel of its own closes all the same.
void CancelDialog(void* open) {
    Close(static_cast<OpenDialog*>(open), kIdCancel);
}

}  // namespace

// Once a button is recorded, further presses are ignored, so a late click neither follows a link
// nor changes the result.
void PressDialogControl(OpenDialog* dialog, int32_t id) {
    if (dialog->button == 0 && PressCloses(dialog->values->Dialog(), id, dialog->onLink)) {
        Close(dialog, id);
    }
}

int32_t PlatformRunDialog(DialogValues* values, bool ownedByMainWindow, DialogLinkHandler onLink) {
    // The widgets' signal handlers hold this local's address, so the window must be destroyed
    // before the function returns.
    OpenDialog dialog;
    dialog.values = values;
    dialog.onLink = onLink;
    BuildDialogWindow(&dialog, ownedByMainWindow ? MainGtkWindow() : nullptr);

    BeginModalSession();
    // This comes before OpenModal because a cancel reads the controls back: unfilled ones would
    // overwrite the caller's values.
    ShowValues(&dialog);
    if (!OpenModal({CancelDialog, &dialog})) {
        CancelDialog(&dialog);
    }
    if (dialog.button == 0) {
        gtk_window_present(dialog.window);
        dialog.loop = g_main_loop_new(nullptr, FALSE);
        g_main_loop_run(dialog.loop);
        g_main_loop_unref(dialog.loop);
    }
    // OpenModal adds its entry even when it returns false, so this removal is due on both paths.
    CloseModal();
    EndModalSession(GTK_WIDGET(dialog.window));
    return dialog.button;
}
