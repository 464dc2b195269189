// The game's focus as the window procedure sees it: one gain or loss per change of the page's focus or visibility,
// and a loss for as long as a modal dialog or error box is open, as a desktop window loses it to its dialogs.
#include "platform/web/backend.h"

namespace {

bool deliveredGained = false;  // the state the window procedure was last told
bool canvasShown = false;
int modalDepth = 0;

}  // namespace

void NoteCanvasShown() {
    canvasShown = true;
}

void DeliverFocus(bool gained) {
    if (gained == deliveredGained || !canvasShown) {
        return;
    }
    deliveredGained = gained;
    if (!gained) {
        tavrik_page_release_keys();
    }
    MainWndProc({gained ? WindowEventKind::FocusGained : WindowEventKind::FocusLost, Key::Other, 0, 0});
}

// While a modal session runs it decides the game's focus; the page's own changes are taken up when it ends.
void DeliverPageFocus(bool gained) {
    if (modalDepth == 0) {
        DeliverFocus(gained);
    }
}

void BeginModalSession() {
    if (modalDepth++ == 0) {
        DeliverFocus(false);
    }
}

// Closing a modal dialog hands the focus back to the game before its code goes on, unless the page itself has lost
// it meanwhile: then the gain waits for the page's return.
void EndModalSession() {
    if (--modalDepth == 0) {
        DeliverFocus(tavrik_page_has_focus() != 0);
    }
}
