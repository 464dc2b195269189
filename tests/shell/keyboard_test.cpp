// Steering from the polled arrow keys: one turn per poll for each key held, none when the keys cannot be read.
#include "shell/keyboard.h"

#include "core/game_state.h"
#include "core/snake.h"
#include "tests/support/shell_test.h"

namespace {

class Keyboard : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        snake = new Snake();
        startAngle = snake->angle;
    }

    // Sets the keyboard up and gives the window the focus, as start-up does.
    static void SetUpWithFocus() {
        ASSERT_TRUE(InitKeyboard());
        Send(WindowEventKind::FocusGained);
    }

    double Turned() const { return snake->angle - startAngle; }

    double startAngle = 0;
};

TEST_F(Keyboard, EachPollTurnsOnceForAHeldKey) {
    SetUpWithFocus();
    HeadlessSetArrowKeys(true, false);
    for (int i = 0; i < 10; ++i) {
        PollKeyboard();
    }
    EXPECT_DOUBLE_EQ(Turned(), -2.5);

    HeadlessSetArrowKeys(false, true);
    PollKeyboard();
    EXPECT_DOUBLE_EQ(Turned(), -2.25);

    HeadlessSetArrowKeys(true, true);  // both keys cancel out
    PollKeyboard();
    EXPECT_DOUBLE_EQ(Turned(), -2.25);
}

TEST_F(Keyboard, ThePollDoesNotLookAtTheGameState) {
    SetUpWithFocus();
    snake->SetState(ScoreTable);
    HeadlessSetArrowKeys(false, true);
    PollKeyboard();
    EXPECT_DOUBLE_EQ(Turned(), 0.25);
}

TEST_F(Keyboard, KeysThatCannotBeReadTurnNothingThatFrame) {
    SetUpWithFocus();
    HeadlessSetArrowKeys(true, false);
    HeadlessMakeArrowKeysUnreadable(true);
    PollKeyboard();
    EXPECT_DOUBLE_EQ(Turned(), 0.0);

    HeadlessMakeArrowKeysUnreadable(false);
    PollKeyboard();
    EXPECT_DOUBLE_EQ(Turned(), -0.25);
}

// A key's release may reach another window, so one held at the loss counts as released; one pressed without the
// focus does not steer until the focus comes back.
TEST_F(Keyboard, AFocusLossReleasesTheArrowsAndWithoutTheFocusNothingSteers) {
    SetUpWithFocus();
    snake->SetState(Playing);
    HeadlessSetArrowKeys(true, false);
    Send(WindowEventKind::FocusLost);
    PollKeyboard();
    Send(WindowEventKind::FocusGained);
    PollKeyboard();
    EXPECT_DOUBLE_EQ(Turned(), 0.0);

    Send(WindowEventKind::FocusLost);
    HeadlessSetArrowKeys(true, false);
    PollKeyboard();
    EXPECT_DOUBLE_EQ(Turned(), 0.0);
    Send(WindowEventKind::FocusGained);
    PollKeyboard();
    EXPECT_DOUBLE_EQ(Turned(), -0.25);
}

TEST_F(Keyboard, AKeyboardThatCouldNotBeSetUpIsNeverReadAndStillReleased) {
    HeadlessFailKeyboardOpen();
    EXPECT_FALSE(InitKeyboard());
    Send(WindowEventKind::FocusGained);
    HeadlessSetArrowKeys(true, false);
    PollKeyboard();
    EXPECT_DOUBLE_EQ(Turned(), 0.0);

    ReleaseKeyboard();
    EXPECT_TRUE(HeadlessKeyboardClosed());
}

}  // namespace
