// The main window's behaviour: repaint, pause on focus loss, the keys, the pointer and the mouse menu.
#include "shell/window_proc.h"

#include "core/frame_loop.h"
#include "core/game_state.h"
#include "core/rules.h"
#include "core/snake.h"
#include "render/frame.h"
#include "shell/dialogs.h"
#include "shell/keyboard.h"
#include "shell/shutdown.h"

namespace {

// A menu area; all four bounds are exclusive.
struct MenuArea {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    void (*command)();
};

void StartNewGame() {
    if (snake != nullptr) {
        NewGame();
    }
}

void ShowHighScores() {
    if (snake != nullptr) {
        snake->SetState(ScoreTable);
    }
}

// Time spent in a dialog does not lower the GPS figure.
void RunDialogAndResetCounter(DialogId id, DialogProc procedure) {
    PlatformRunDialog(id, true, procedure);
    ResetFpsCounter();
}

void OpenSettings() {
    RunDialogAndResetCounter(kSettingsDialog, SettingsDlgProc);
}
void OpenAbout() {
    RunDialogAndResetCounter(kAboutDialog, AboutDlgProc);
}

// Tested in this order; the first area under the pointer wins.
constexpr MenuArea kMenuAreas[] = {
    {290, 26, 489, 60, StartNewGame},           // New game
    {290, 74, 489, 108, ShowHighScores},        // High scores
    {290, 122, 489, 156, OpenSettings},         // Settings
    {290, 170, 489, 204, SaveSettingsAndExit},  // Exit
    {375, 240, 574, 274, OpenAbout},            // score panel
};

void OnFocusGained() {
    AcquireKeyboard();
    if (snake != nullptr) {
        snake->SetState(savedState);
    }
}

void OnFocusLost() {
    // A second loss without a gain between must not make the pause itself the state to return to.
    if (snake != nullptr && snake->GetState() != Paused) {
        savedState = snake->GetState();
    }
    UnacquireKeyboard();
    if (snake != nullptr) {
        snake->SetState(Paused);
    }
}

void OnKeyDown(Key key) {
    if (key == Key::Enter || key == Key::F2) {
        StartNewGame();
    }
    if (key == Key::Escape) {
        SaveSettingsAndExit();
    }
}

}  // namespace

bool HandleMenuClick() {
    // The pointer of the last move is used, not the click's own coordinates.
    for (const MenuArea& area : kMenuAreas) {
        if (mouseX > area.left && mouseX < area.right && mouseY > area.top && mouseY < area.bottom) {
            area.command();
            return true;
        }
    }
    return false;
}

void MainWndProc(const WindowEvent& event) {
    switch (event.kind) {
        case WindowEventKind::Destroyed:
            SaveSettingsAndExit();  // does not return
        case WindowEventKind::FocusGained:
            OnFocusGained();
            break;
        case WindowEventKind::FocusLost:
            OnFocusLost();
            break;
        case WindowEventKind::Paint:
            PresentBackBuffer();
            break;
        case WindowEventKind::KeyDown:
            OnKeyDown(event.key);
            break;
        case WindowEventKind::MouseMove:
            mouseX = static_cast<uint16_t>(event.x);
            mouseY = static_cast<uint16_t>(event.y);
            break;
        case WindowEventKind::LeftButtonDown:
            if (!HandleMenuClick()) {
                PlatformBeginWindowDrag();
            }
            break;
    }
}
