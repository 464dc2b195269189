// The main window's behaviour: pause on focus loss, the keys, the pointer and the mouse menu.
#include "shell/window_proc.h"

#include "core/frame_step.h"
#include "core/game_state.h"
#include "core/rules.h"
#include "core/snake.h"
#include "render/menu.h"
#include "shell/dialogs.h"
#include "shell/shutdown.h"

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

void OnFocusGained() {
    if (snake != nullptr) {
        snake->SetState(savedState);
    }
}

void OnFocusLost() {
    if (snake == nullptr) {
        return;
    }
    // A second loss without a gain between must not make the pause itself the state to return to.
    if (snake->GetState() != Paused) {
        savedState = snake->GetState();
    }
    snake->SetState(Paused);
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
    const MenuButton* button = MenuButtonAt(mouseX, mouseY);
    if (button == nullptr) {
        return false;
    }
    RunMenuCommand(button->command);
    return true;
}

void MainWndProc(const WindowEvent& event) {
    switch (event.kind) {
        case WindowEventKind::Destroyed:
        case WindowEventKind::SessionEnding:
            SaveSettingsAndExit();  // does not return
        case WindowEventKind::FocusGained:
            OnFocusGained();
            break;
        case WindowEventKind::FocusLost:
            OnFocusLost();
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
        case WindowEventKind::SettingsRequested:
            RunMenuCommand(MenuCommand::Settings);  // as the Settings button does, in every state
            break;
    }
}
