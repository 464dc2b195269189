// The window events: the focus pause, the keys, the pointer, and each menu area at its exclusive edges, lit where
// a click there runs its command.
#include "shell/window_proc.h"

#include <string>

#include "core/game_state.h"
#include "core/snake.h"
#include "render/skin.h"
#include "shell/frame_loop.h"
#include "tests/support/synthetic_skin.h"
#include "tests/support/shell_test.h"

namespace {

class WindowProc : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        snake = new Snake();
    }
};

TEST_F(WindowProc, FocusLossPausesAndFocusGainReturnsToTheStateItLeft) {
    Send(WindowEventKind::FocusGained);
    for (GameState state : {Playing, ScoreTable, Dead}) {
        snake->SetState(state);
        Send(WindowEventKind::FocusLost);
        EXPECT_EQ(snake->GetState(), Paused);
        EXPECT_EQ(savedState, state);
        Send(WindowEventKind::FocusGained);
        EXPECT_EQ(snake->GetState(), state);
    }
}

TEST_F(WindowProc, TheFirstFocusGainShowsTheTable) {
    Send(WindowEventKind::FocusGained);
    EXPECT_EQ(snake->GetState(), ScoreTable);
}

TEST_F(WindowProc, ASecondFocusLossKeepsTheStateToReturnTo) {
    Send(WindowEventKind::FocusGained);
    snake->SetState(Playing);
    Send(WindowEventKind::FocusLost);
    Send(WindowEventKind::FocusLost);
    Send(WindowEventKind::FocusGained);
    EXPECT_EQ(snake->GetState(), Playing);
}

TEST_F(WindowProc, AFocusEventBeforeTheSnakeExistsChangesNothing) {
    delete snake;
    snake = nullptr;
    Send(WindowEventKind::FocusLost);
    Send(WindowEventKind::FocusGained);
    EXPECT_EQ(savedState, ScoreTable);
}

TEST_F(WindowProc, EnterAndF2StartANewGameAndOtherKeysDoNothing) {
    for (Key key : {Key::Enter, Key::F2}) {
        snake->SetState(Dead);
        snake->count = 40;
        SendKey(key);
        EXPECT_EQ(snake->GetState(), Playing);
        EXPECT_EQ(snake->count, 1);
        EXPECT_EQ(snake->style, Drunk);  // the settings' style
    }
    snake->SetState(Dead);
    SendKey(Key::Other);
    EXPECT_EQ(snake->GetState(), Dead);
}

TEST_F(WindowProc, EscapeClosingTheWindowAndTheSessionsEndLeaveThroughTheSavingExit) {
    for (auto leave : {+[] { SendKey(Key::Escape); }, +[] { Send(WindowEventKind::CloseRequested); },
                       +[] { Send(WindowEventKind::SessionEnding); }}) {
        ResetEverything();
        snake = new Snake();
        highScores.scores[0] = 999;
        EXPECT_EQ(ExitCodeOf(leave), 0);
        EXPECT_EQ(HeadlessStoredNumber("Score0"), 999);
        EXPECT_EQ(snake, nullptr);
    }
}

TEST_F(WindowProc, ThePointerIsStoredAsUnsigned16BitValues) {
    MoveMouse(300, 31);
    EXPECT_EQ(mouseX, 300);
    EXPECT_EQ(mouseY, 31);
    MoveMouse(-1, 70000);
    EXPECT_EQ(mouseX, 65535);
    EXPECT_EQ(mouseY, 70000 - 65536);
}

// What a click, or another way of pressing at a place, did there, told by its traces.
std::string WhatAPressDid(int32_t x, int32_t y, void (*press)(int32_t x, int32_t y) = MoveMouseAndClick) {
    ShellTest::ResetEverything();
    snake = new Snake();
    snake->SetState(Dead);
    snake->count = 40;
    fpsCounter.frameCount = 7;
    HeadlessSetTime(5000);
    HeadlessAnswerDialog([](HeadlessDialog* dialog) { HeadlessClick(dialog, kIdOk); });
    bool exited = false;
    try {
        press(x, y);
    } catch (const HeadlessExit&) {
        exited = true;
    }
    if (exited) {
        return HeadlessCommitCount() == 1 ? "exit" : "exit without saving";
    }
    if (HeadlessDragCount() == 1) {
        return "drag";
    }
    if (snake->GetState() == Playing && snake->count == 1) {
        return "new game";
    }
    if (snake->GetState() == ScoreTable) {
        return "high scores";
    }
    const auto& runs = HeadlessDialogRuns();
    if (runs.size() != 1 || !runs[0].ownedByMainWindow) {
        return "?";
    }
    const bool counterReset = fpsCounter.frameCount == 0 && fpsCounter.fpsStart == 4999;
    const std::string dialog = runs[0].id == kSettingsDialog ? "settings" : runs[0].id == kAboutDialog ? "about" : "?";
    return dialog + (counterReset ? "" : " without resetting the counter");
}

// Each menu area just inside and just outside its exclusive edges, with what a click there does.
struct MenuProbe {
    int32_t x;
    int32_t y;
    const char* click;
};
constexpr MenuProbe kMenuProbes[] = {
    {291, 27, "new game"}, {488, 59, "new game"}, {290, 30, "drag"},        {489, 30, "drag"},
    {300, 26, "drag"},     {300, 60, "drag"},     {291, 75, "high scores"}, {488, 107, "high scores"},
    {300, 74, "drag"},     {300, 108, "drag"},    {291, 123, "settings"},   {488, 155, "settings"},
    {300, 122, "drag"},    {300, 156, "drag"},    {291, 171, "exit"},       {488, 203, "exit"},
    {300, 170, "drag"},    {300, 204, "drag"},    {376, 241, "about"},      {573, 273, "about"},
    {375, 250, "drag"},    {574, 250, "drag"},    {500, 240, "drag"},       {500, 274, "drag"},
    {100, 100, "drag"},
};

TEST_F(WindowProc, EachMenuAreaAnswersInsideItsExclusiveEdges) {
    for (const MenuProbe& probe : kMenuProbes) {
        EXPECT_EQ(WhatAPressDid(probe.x, probe.y), probe.click) << probe.x << ", " << probe.y;
    }
}

// A tap is a click where the finger is, on the same areas; where a click would drag the window, a tap on the
// game-over picture starts a run.
TEST_F(WindowProc, ATapOnAMenuAreaIsItsClickAndElsewhereStartsARun) {
    for (const MenuProbe& probe : kMenuProbes) {
        const std::string click = probe.click;
        EXPECT_EQ(WhatAPressDid(probe.x, probe.y, TouchDown), click == "drag" ? "new game" : click)
            << probe.x << ", " << probe.y;
    }
}

// Off the menu a tap starts a run only where none is under way: a run in play, or paused, goes on under the finger.
TEST_F(WindowProc, ATapOffTheMenuStartsARunFromTheTableOrTheGameOverPictureOnly) {
    const struct {
        GameState before;
        bool starts;
    } cases[] = {{ScoreTable, true}, {Dead, true}, {Playing, false}, {Paused, false}};
    for (const auto& row : cases) {
        snake->SetState(row.before);
        snake->count = 40;
        TouchDown(100, 150);
        TouchUp(100, 150);
        EXPECT_EQ(snake->GetState(), row.starts ? Playing : row.before) << "state " << row.before;
        EXPECT_EQ(snake->count, row.starts ? 1 : 40) << "state " << row.before;
    }
}

// A lit button is the pointer's: once the finger is off the screen, none stays lit.
TEST_F(WindowProc, ATouchMovesThePointerThereAndItsLiftTakesThePointerAway) {
    snake->SetState(Playing);
    TouchDown(391, 91);
    EXPECT_EQ(mouseX, 391);
    EXPECT_EQ(mouseY, 91);
    TouchUp(391, 91);
    EXPECT_EQ(mouseX, 65535);
    EXPECT_EQ(mouseY, 65535);
}

// A skin file dropped on a page asks for the settings: the dialog opens as a click on the Settings button opens it,
// in every state of the game, and the pointer stays where it was, so no button lights for it.
TEST_F(WindowProc, ARequestForTheSettingsOpensThemAsTheirButtonDoesInEveryState) {
    for (GameState state : {ScoreTable, Playing, Paused, Dead}) {
        ResetEverything();
        snake = new Snake();
        snake->SetState(state);
        fpsCounter.frameCount = 7;
        HeadlessSetTime(5000);
        MoveMouse(100, 100);
        HeadlessAnswerDialog([](HeadlessDialog* dialog) { HeadlessClick(dialog, kIdOk); });
        Send(WindowEventKind::SettingsRequested);

        const auto& runs = HeadlessDialogRuns();
        ASSERT_EQ(runs.size(), 1u) << "state " << state;
        EXPECT_EQ(runs[0].id, kSettingsDialog);
        EXPECT_TRUE(runs[0].ownedByMainWindow);
        EXPECT_EQ(fpsCounter.frameCount, 0) << "state " << state;
        EXPECT_EQ(mouseX, 100);
        EXPECT_EQ(mouseY, 100);
    }
}

// The buttons' highlighted pictures in the controls strip, by the row each starts at, named by what a click on
// the button does.
struct LitPicture {
    int32_t firstRow;
    const char* click;
};
constexpr LitPicture kLitPictures[] = {
    {34, "new game"}, {102, "high scores"}, {170, "exit"}, {234, "about"}, {298, "settings"},
};

// The buttons the window shows highlighted with the pointer at (x, y), told by their pictures' top rows in a frame
// of the running game drawn with the synthetic skin; "" when none is.
std::string WhatThePointerLights(int32_t x, int32_t y) {
    ShellTest::ResetEverything();
    StartTheGame();
    skinAssets = SyntheticSkin();  // the test skin's size, with every strip row telling itself
    MoveMouse(x, y);
    RunFrame();
    const Bitmap& shown = HeadlessPresentedPicture();
    std::string lit;
    for (const LitPicture& picture : kLitPictures) {
        bool shows = false;
        for (int32_t py = 0; py < shown.height && !shows; ++py) {
            for (int32_t px = 0; px < shown.width && !shows; ++px) {
                shows = ControlRowAt(shown, px, py) == picture.firstRow;
            }
        }
        lit += shows ? std::string(lit.empty() ? "" : " and ") + picture.click : "";
    }
    return lit;
}

class LitMenu : public SkinnedShellTest {};

// A player clicks the button they see lit: the pointer lights exactly the button whose command a click there runs,
// and none where a click drags the window.
TEST_F(LitMenu, TheButtonThePointerLightsIsTheOneAClickThereRuns) {
    for (const MenuProbe& probe : kMenuProbes) {
        const std::string click = probe.click;
        EXPECT_EQ(WhatThePointerLights(probe.x, probe.y), click == "drag" ? "" : click) << probe.x << ", " << probe.y;
    }
}

TEST_F(WindowProc, AClickUsesThePointerOfTheLastMoveNotItsOwnPlace) {
    MoveMouse(300, 90);
    HandleWindowEvent({WindowEventKind::PointerPressed, Key::Other, 300, 40});  // over New game, but the pointer is not
    EXPECT_EQ(snake->GetState(), ScoreTable);
    EXPECT_TRUE(HandleMenuClick());
    MoveMouse(10, 10);
    EXPECT_FALSE(HandleMenuClick());
}

}  // namespace
