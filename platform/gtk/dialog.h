// An open dialog of the GTK backend: its window, its controls by id, and the procedure that runs it.
#pragma once

#include <gtk/gtk.h>

#include <map>

#include "platform/dialog_templates.h"
#include "platform/platform.h"

struct PlatformDialog {
    const DialogTemplate* layout = nullptr;
    DialogProc procedure = nullptr;
    GtkWindow* window = nullptr;
    std::map<int32_t, GtkWidget*> controls;  // the controls with an id other than kIdStatic
    GMainLoop* loop = nullptr;               // runs while the dialog is open
    bool ended = false;
};

// Creates the dialog's window and controls from its layout, wired to send commands to its procedure.
void BuildDialogWindow(PlatformDialog* dialog, GtkWindow* owner);
// Hands a command to the dialog's procedure.
void SendDialogCommand(PlatformDialog* dialog, int32_t controlId);
