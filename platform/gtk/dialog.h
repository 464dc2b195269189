// An open dialog of the GTK backend: its window, its controls by id, and the values it shows and hands back.
#pragma once

#include <gtk/gtk.h>

#include <map>

#include "platform/dialog_values.h"

struct OpenDialog {
    DialogValues* values = nullptr;
    DialogLinkHandler onLink = nullptr;
    GtkWindow* window = nullptr;
    std::map<int32_t, GtkWidget*> controls;  // the controls with an id other than kIdStatic
    GMainLoop* loop = nullptr;               // runs while the dialog is open
    int32_t button = 0;                      // the button that closed it; 0 while it is open
};

// Creates the dialog's window and controls from its layout, wired so that presses reach PressDialogControl.
void BuildDialogWindow(OpenDialog* dialog, GtkWindow* owner);
// The player pressed control `id`: a button closes the dialog with what its controls hold, a link is followed.
void PressDialogControl(OpenDialog* dialog, int32_t id);
