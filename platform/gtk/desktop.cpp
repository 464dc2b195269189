// Services of the desktop: the error box and handing links to their default application.
#include <string>

#include "platform/gtk/backend.h"

namespace {

void CancelErrorBox(void* box) {
    gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_CANCEL);
}

}  // namespace

void PlatformShowError(bool ownedByMainWindow, const char* text) {
    const std::string message = Utf8From1251(text);
    // With the display gone, standard error is the only place left to say it.
    if (DisplayLost()) {
        g_printerr("tavrik: %s\n", message.c_str());
        return;
    }
    GtkWindow* owner = ownedByMainWindow ? MainGtkWindow() : nullptr;
    GtkWidget* box =
        gtk_message_dialog_new(owner, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s", message.c_str());
    gtk_window_set_title(GTK_WINDOW(box), "Error");
    // GTK 3.24 draws no icon in a message box unless given one; the error sign tells what kind of box it is.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(box),
                                 gtk_image_new_from_icon_name("dialog-error", GTK_ICON_SIZE_DIALOG));
    G_GNUC_END_IGNORE_DEPRECATIONS
    gtk_window_set_position(GTK_WINDOW(box), owner ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    if (owner != nullptr) {
        KeepCornerUntilFocused(GTK_WINDOW(box), CentredOverOwner);
    }
    BeginModalSession();
    if (OpenModal({CancelErrorBox, box})) {
        gtk_dialog_run(GTK_DIALOG(box));
    }
    CloseModal();
    EndModalSession(box);
}

// A link that no application takes is simply not opened; the game has nowhere to report it.
void PlatformOpenLink(const char* target) {
    const std::string uri = Utf8From1251(target);
    gtk_show_uri_on_window(MainGtkWindow(), uri.c_str(), GDK_CURRENT_TIME, nullptr);
}
