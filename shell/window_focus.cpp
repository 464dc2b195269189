// The focus rules of every system: a repeated change ignored, a modal window holding the focus while it is open, the
// arrows released when the focus goes, the game paused without it.
#include "shell/window_focus.h"

#include "core/game_state.h"
#include "core/snake.h"
#include "shell/touch.h"

namespace {

bool reportedGained = false;  // what the backend last reported
int modalDepth = 0;           // the game's modal windows open, nested
bool gameFocused = false;     // what the game last acted on

// A loss comes only after a gain, so the state it leaves is never the pause itself.
void PauseForFocusLoss() {
    if (snake != nullptr) {
        savedState = snake->GetState();
        snake->SetState(Paused);
    }
}

void ResumeForFocusGain() {
    if (snake != nullptr) {
        snake->SetState(savedState);
    }
}

// The game acts once per change of what the two sources together say.
void FollowFocus() {
    const bool focused = reportedGained && modalDepth == 0;
    if (focused == gameFocused) {
        return;
    }
    gameFocused = focused;
    if (focused) {
        ResumeForFocusGain();
    } else {
        PlatformReleaseArrowKeys();
        ForgetTouches();
        PauseForFocusLoss();
    }
}

class ModalFocus {
public:
    ModalFocus() {
        ++modalDepth;
        FollowFocus();
    }
    ~ModalFocus() {
        --modalDepth;
        FollowFocus();
    }
    ModalFocus(const ModalFocus&) = delete;
    ModalFocus& operator=(const ModalFocus&) = delete;
};

}  // namespace

void NoteReportedFocus(bool gained) {
    reportedGained = gained;
    FollowFocus();
}

bool GameHasFocus() {
    return gameFocused;
}

int32_t RunModalDialog(DialogValues* values, bool ownedByMainWindow, DialogLinkHandler onLink) {
    const ModalFocus taken;
    return PlatformRunDialog(values, ownedByMainWindow, onLink);
}

void ShowErrorBox(bool ownedByMainWindow, const char* text) {
    const ModalFocus taken;
    PlatformShowError(ownedByMainWindow, text);
}

void ResetWindowFocus() {
    reportedGained = false;
    modalDepth = 0;
    gameFocused = false;
}
