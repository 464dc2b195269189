// The page's focus as the game hears of it: each change of the page's focus or visibility once the canvas shows, and
// what the page says when a modal dialog or error box has closed.
#include "platform/web/backend.h"

namespace {
bool canvasShown = false;
}  // namespace

void NoteCanvasShown() {
    canvasShown = true;
}

void ReportPageFocus(bool gained) {
    if (canvasShown) {
        HandleWindowEvent({gained ? WindowEventKind::FocusGained : WindowEventKind::FocusLost, Key::Other, 0, 0});
    }
}

// The page's own changes wait in its queue while a dialog is open; the game learns at once whether the page still
// has the focus, before its code goes on.
void ReportFocusAfterModal() {
    ReportPageFocus(tavrik_page_has_focus() != 0);
}
