// Steering from the polled arrow keys and the fingers on the field: one turn per poll for each arrow held, none by
// the keys when they cannot be read.
#include "shell/keyboard.h"

#include "core/game_state.h"
#include "core/snake.h"
#include "tests/support/shell_test.h"

namespace {

// Checks steering by holding arrow keys in the headless backend, calling PollKeyboard and
// measuring how far the global snake's heading has moved. The base reset runs first, then a new
// snake is made and its angle noted, so every measured turn counts from the start of the case.
// Polls steer only after the keyboard is set up and the window has the focus, which is why most
// cases begin with SetUpWithFocus.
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
    // A poll turns by 0.25, left being negative: 10 x -0.25 = -2.5.
    EXPECT_DOUBLE_EQ(Turned(), -2.5);

    HeadlessSetArrowKeys(false, true);
    PollKeyboard();
    // Still counted from the start of the case: -2.5 + 0.25 = -2.25.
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

// Each finger holds the arrow of the half of the field it touched, until that finger lifts, wherever it went meanwhile;
// one on each half holds both, which cancel out as two keys do.
TEST_F(Keyboard, AFingerOnEitherHalfOfTheFieldHoldsThatArrowUntilItLifts) {
    SetUpWithFocus();
    snake->SetState(Playing);
    const auto turnsOfAPoll = [this] {
        const double before = Turned();
        PollKeyboard();
        return Turned() - before;
    };
    TouchDown(40, 150);
    EXPECT_DOUBLE_EQ(turnsOfAPoll(), -0.25);
    TouchDown(270, 30);
    EXPECT_DOUBLE_EQ(turnsOfAPoll(), 0.0);
    TouchUp(40, 150);
    EXPECT_DOUBLE_EQ(turnsOfAPoll(), 0.25);
    TouchDown(200, 260);  // a second finger on the same half
    TouchUp(270, 30);
    EXPECT_DOUBLE_EQ(turnsOfAPoll(), 0.25);
    TouchUp(200, 260);
    EXPECT_DOUBLE_EQ(turnsOfAPoll(), 0.0);
}

TEST_F(Keyboard, AFingerSteersInAFrameWhoseKeysCannotBeReadAndAddsToTheKeys) {
    SetUpWithFocus();
    HeadlessMakeArrowKeysUnreadable(true);
    HeadlessSetArrowKeys(false, true);
    TouchDown(40, 150);
    PollKeyboard();
    EXPECT_DOUBLE_EQ(Turned(), -0.25);
    HeadlessMakeArrowKeysUnreadable(false);
    PollKeyboard();  // the key right and the finger left cancel out
    EXPECT_DOUBLE_EQ(Turned(), -0.25);
}

// A touch on a menu button presses it and holds no arrow; one held when the focus goes is let go of, as a key is.
TEST_F(Keyboard, AButtonTouchedHoldsNoArrowAndAFocusLossLetsGoOfTheFingers) {
    SetUpWithFocus();
    snake->SetState(Playing);
    TouchDown(391, 91);  // High scores
    EXPECT_EQ(snake->GetState(), ScoreTable);
    PollKeyboard();
    EXPECT_DOUBLE_EQ(Turned(), 0.0);
    TouchUp(391, 91);

    snake->SetState(Playing);
    TouchDown(40, 150);
    Send(WindowEventKind::FocusLost);
    Send(WindowEventKind::FocusGained);
    PollKeyboard();
    EXPECT_DOUBLE_EQ(Turned(), 0.0);
}

TEST_F(Keyboard, AKeyboardThatCouldNotBeSetUpIsNeverReadAndStillReleased) {
    HeadlessFailKeyboardOpen();
    EXPECT_FALSE(InitKeyboard());
    // With the focus given and a key held, only the failed set-up can explain a heading that does
    // not move.
    Send(WindowEventKind::FocusGained);
    HeadlessSetArrowKeys(true, false);
    PollKeyboard();
    EXPECT_DOUBLE_EQ(Turned(), 0.0);

    ReleaseKeyboard();
    EXPECT_TRUE(HeadlessKeyboardClosed());
}

}  // namespace
