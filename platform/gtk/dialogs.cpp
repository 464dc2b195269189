// Modal dialogs: running one from its layout with the shell's procedure, and the procedure's control accessors.
#include <cmath>
#include <string>

#include "platform/gtk/backend.h"
#include "platform/gtk/dialog.h"

namespace {

// Yields null for an id the layout lacks and for kIdStatic controls, which PlaceControls leaves
// out of the map; the accessors below then do nothing or return an empty value.
GtkWidget* Control(PlatformDialog* dialog, int32_t controlId) {
    const auto found = dialog->controls.find(controlId);
    return found == dialog->controls.end() ? nullptr : found->second;
}

// The widget that shows a control's text: a button's or link's label, or the widget itself.
GtkWidget* TextWidget(GtkWidget* widget) {
    // An icon's frame is a bin too, but its child is an image, so the text accessors' type checks
    // pass over it.
    if (GTK_IS_BIN(widget)) {
        return gtk_bin_get_child(GTK_BIN(widget));
    }
    return widget;
}

// A termination signal closes the dialog as its Cancel would; one without a Cancel of its own closes all the same.
void CancelDialog(void* open) {
    auto* dialog = static_cast<PlatformDialog*>(open);
    // The command goes first, because once `ended` is set SendDialogCommand drops it.
    SendDialogCommand(dialog, kIdCancel);
    PlatformEndDialog(dialog);
}

}  // namespace

void SendDialogCommand(PlatformDialog* dialog, int32_t controlId) {
    if (!dialog->ended) {
        dialog->procedure(dialog, DialogMessage::Command, controlId);
    }
}

void PlatformRunDialog(DialogId id, bool ownedByMainWindow, DialogProc procedure) {
    // The signal handlers and the modal closer hold this object's address, so it has to outlive
    // them.
    PlatformDialog dialog;
    dialog.layout = FindDialogTemplate(id);
    dialog.procedure = procedure;
    if (dialog.layout == nullptr) {
        return;
    }
    BuildDialogWindow(&dialog, ownedByMainWindow ? MainGtkWindow() : nullptr);

    BeginModalSession();
    // Init comes before the window is presented and the loop exists; a procedure that ends the
    // dialog here only sets `ended`, and the loop is then never started.
    procedure(&dialog, DialogMessage::Init, 0);
    // False means a quit was requested before this dialog joined the list, so OnQuitSignal did not
    // close it. The closer is pushed either way, which is why CloseModal runs on every path below.
    if (!OpenModal({CancelDialog, &dialog})) {
        CancelDialog(&dialog);
    }
    if (!dialog.ended) {
        gtk_window_present(dialog.window);
        dialog.loop = g_main_loop_new(nullptr, FALSE);
        g_main_loop_run(dialog.loop);
        g_main_loop_unref(dialog.loop);
    }
    CloseModal();
    EndModalSession(GTK_WIDGET(dialog.window));
}

void PlatformEndDialog(PlatformDialog* dialog) {
    dialog->ended = true;
    if (dialog->loop != nullptr) {
        g_main_loop_quit(dialog->loop);
    }
}

void PlatformSetControlText(PlatformDialog* dialog, int32_t controlId, const char* text) {
    GtkWidget* widget = Control(dialog, controlId);
    if (widget == nullptr) {
        return;
    }
    const std::string utf8 = Utf8From1251(text);
    GtkWidget* target = TextWidget(widget);
    if (GTK_IS_ENTRY(target)) {
        gtk_entry_set_text(GTK_ENTRY(target), utf8.c_str());
    } else if (GTK_IS_LABEL(target)) {
        gtk_label_set_text(GTK_LABEL(target), utf8.c_str());
    }
}

void PlatformGetControlText(PlatformDialog* dialog, int32_t controlId, char* text, int32_t size) {
    if (size <= 0) {
        return;
    }
    // Terminated up front, so an unknown control reads as an empty string.
    text[0] = '\0';
    GtkWidget* widget = Control(dialog, controlId);
    if (widget == nullptr) {
        return;
    }
    GtkWidget* source = TextWidget(widget);
    const char* utf8 = GTK_IS_ENTRY(source)   ? gtk_entry_get_text(GTK_ENTRY(source))
                       : GTK_IS_LABEL(source) ? gtk_label_get_text(GTK_LABEL(source))
                                              : "";
    Cp1251FromUtf8(utf8, text, size);
}

void PlatformCheckRadioButton(PlatformDialog* dialog, int32_t firstId, int32_t lastId, int32_t checkedId) {
    for (int32_t id = firstId; id <= lastId; ++id) {
        GtkWidget* widget = Control(dialog, id);
        if (widget != nullptr && GTK_IS_TOGGLE_BUTTON(widget)) {
            // With ids 10 to 12 and 11 checked, the calls are off, on, off. GTK keeps a group's
            // active radio on until another takes over, so 10 goes off only when 11 is set.
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget), id == checkedId);
        }
    }
}

bool PlatformIsButtonChecked(PlatformDialog* dialog, int32_t controlId) {
    GtkWidget* widget = Control(dialog, controlId);
    return widget != nullptr && GTK_IS_TOGGLE_BUTTON(widget) && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget));
}

void PlatformSetSliderRange(PlatformDialog* dialog, int32_t controlId, int32_t minimum, int32_t maximum) {
    GtkWidget* widget = Control(dialog, controlId);
    if (widget != nullptr && GTK_IS_RANGE(widget)) {
        gtk_range_set_range(GTK_RANGE(widget), minimum, maximum);
    }
}

void PlatformSetSliderPosition(PlatformDialog* dialog, int32_t controlId, int32_t position) {
    GtkWidget* widget = Control(dialog, controlId);
    if (widget != nullptr && GTK_IS_RANGE(widget)) {
        // GTK clamps the value to the current range, initially 0 to 100: a position of 150 becomes
        // 100 unless PlatformSetSliderRange has widened it first.
        gtk_range_set_value(GTK_RANGE(widget), position);
    }
}

int32_t PlatformGetSliderPosition(PlatformDialog* dialog, int32_t controlId) {
    GtkWidget* widget = Control(dialog, controlId);
    if (widget == nullptr || !GTK_IS_RANGE(widget)) {
        return 0;
    }
    // A dragged slider can rest between whole steps: 41.6 gives 42, where a plain cast would give
    // 41.
    return static_cast<int32_t>(std::lround(gtk_range_get_value(GTK_RANGE(widget))));
}

void PlatformSetControlFocus(PlatformDialog* dialog, int32_t controlId) {
    GtkWidget* widget = Control(dialog, controlId);
    if (widget != nullptr) {
        gtk_widget_grab_focus(widget);
    }
}
