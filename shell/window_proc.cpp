// The main window's behaviour: the focus reports, the keys, the pointer and the mouse menu.
#include "shell/window_proc.h"

#include "core/frame_step.h"
#include "core/game_state.h"
#include "core/rules.h"
#include "core/snake.h"
#include "platform/frame_log.h"
#include "render/menu.h"
#include "shell/dialogs.h"
#include "shell/shutdown.h"
#include "shell/touch.h"
#include "shell/window_focus.h"

namespace {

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
void OpenSettings() {
    RunSettingsDialog(true);
    ResetFpsCounter(PlatformTickCount());
}
void OpenAbout() {
    RunAboutDialog();
    ResetFpsCounter(PlatformTickCount());
}

void RunMenuCommand(MenuCommand command) {
    switch (command) {
        case MenuCommand::NewGame:
            StartNewGame();
            break;
        case MenuCommand::HighScores:
            ShowHighScores();
            break;
        case MenuCommand::Settings:
            OpenSettings();
            break;
        case MenuCommand::Exit:
            SaveSettingsAndExit();
        case MenuCommand::About:
            OpenAbout();
            break;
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

// The pointer is kept as two unsigned 16-bit values, as a Windows message carries it: a place left of or above the
// window becomes a large one, which lights nothing.
void SetPointer(int32_t x, int32_t y) {
    mouseX = static_cast<uint16_t>(x);
    mouseY = static_cast<uint16_t>(y);
}

// A touch is where the pointer goes: on a menu button it presses it; anywhere else it steers, and on the table or the
// game-over picture it starts a run, as Enter does. A run under way goes on under a finger that steers it.
void OnTouchPressed(int32_t x, int32_t y) {
    SetPointer(x, y);
    if (HandleMenuClick()) {
        return;
    }
    HoldTouch(x);
    if (snake != nullptr && (snake->GetState() == ScoreTable || snake->GetState() == Dead)) {
        StartNewGame();
    }
}

// A screen has no pointer once the finger is off it: no button stays lit.
void OnTouchLifted(int32_t x, int32_t y) {
    if (MenuButtonAt(x, y) == nullptr) {
        LiftTouch(x);
    }
    SetPointer(-1, -1);
}

}  // namespace

bool HandleMenuClick() {
    // The pointer of the last move is used, not the click's own coordinates.
    const MenuButton* button = MenuButtonAt(mouseX, mouseY);
    if (button == nullptr) {
        return false;
    }
    RunMenuCommand(button->command);
    return true;
}

void HandleWindowEvent(const WindowEvent& event) {
    switch (event.kind) {
        case WindowEventKind::CloseRequested:
            SaveSettingsAndExit();  // does not return
        case WindowEventKind::SessionEnding:
            AnswerOpenNameDialog();
            SaveSettingsAndExit();  // does not return
        case WindowEventKind::FocusGained:
        case WindowEventKind::FocusLost:
            NoteReportedFocus(event.kind == WindowEventKind::FocusGained);
            break;
        case WindowEventKind::KeyPressed:
            OnKeyDown(event.key);
            break;
        case WindowEventKind::PointerMoved:
            SetPointer(event.x, event.y);
            break;
        case WindowEventKind::PointerPressed:
            if (!HandleMenuClick()) {
                PlatformBeginWindowDrag();
            }
            break;
        case WindowEventKind::TouchPressed:
            OnTouchPressed(event.x, event.y);
            break;
        case WindowEventKind::TouchLifted:
            OnTouchLifted(event.x, event.y);
            break;
        case WindowEventKind::WindowShown:
            LogMappedOnce(PlatformWallClockMicroseconds());
            break;
        case WindowEventKind::SettingsRequested:
            RunMenuCommand(MenuCommand::Settings);  // as the Settings button does, in every state
            break;
    }
}
