// Steering from the polled arrow keys: lost input, failed acquisition, and a device that was never set up.
#include "shell/keyboard.h"

#include "core/game_state.h"
#include "core/snake.h"
#include "tests/shell/shell_test.h"

namespace {

class Keyboard : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        snake = new Snake();
        startAngle = snake->angle;
    }

    // Sets the keyboard up and acquires it, as start-up and the first focus gain do.
    static void SetUpAndAcquire() {
        ASSERT_TRUE(InitKeyboard(nullptr, nullptr));
        AcquireKeyboard();
    }

    double Turned() const { return snake->angle - startAngle; }

    double startAngle = 0;
};

TEST_F(Keyboard, EachPollTurnsOnceForAHeldKey) {
    SetUpAndAcquire();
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
    SetUpAndAcquire();
    snake->SetState(ScoreTable);
    HeadlessSetArrowKeys(false, true);
    PollKeyboard();
    EXPECT_DOUBLE_EQ(Turned(), 0.25);
}

TEST_F(Keyboard, LostInputIsAcquiredAgainAndReadInTheSameFrame) {
    SetUpAndAcquire();
    HeadlessSetArrowKeys(true, false);
    HeadlessLoseKeyboardInput(1);
    const int acquires = HeadlessKeyboardAcquireCount();
    PollKeyboard();
    EXPECT_DOUBLE_EQ(Turned(), -0.25);
    EXPECT_EQ(HeadlessKeyboardAcquireCount(), acquires + 1);
}

TEST_F(Keyboard, AFailedAcquireSkipsTheFrameAndThePollDoesNotRetryIt) {
    SetUpAndAcquire();
    HeadlessSetArrowKeys(true, false);
    HeadlessLoseKeyboardInput(1);
    HeadlessFailKeyboardAcquire(true);
    PollKeyboard();
    EXPECT_DOUBLE_EQ(Turned(), 0.0);

    // Not acquired is not lost: the poll leaves it alone until the next focus change.
    HeadlessFailKeyboardAcquire(false);
    const int acquires = HeadlessKeyboardAcquireCount();
    PollKeyboard();
    EXPECT_DOUBLE_EQ(Turned(), 0.0);
    EXPECT_EQ(HeadlessKeyboardAcquireCount(), acquires);

    UnacquireKeyboard();
    AcquireKeyboard();
    PollKeyboard();
    EXPECT_DOUBLE_EQ(Turned(), -0.25);
}

TEST_F(Keyboard, ADeviceLostOverAndOverDoesNotHoldTheFrame) {
    SetUpAndAcquire();
    HeadlessSetArrowKeys(true, false);
    HeadlessLoseKeyboardInput(1000000);
    PollKeyboard();
    EXPECT_DOUBLE_EQ(Turned(), 0.0);
    EXPECT_LT(HeadlessKeyboardReadCount(), 10);
}

TEST_F(Keyboard, ADeviceThatWasNeverSetUpIsNotTouched) {
    HeadlessSetArrowKeys(true, false);
    PollKeyboard();
    AcquireKeyboard();
    EXPECT_EQ(HeadlessKeyboardReadCount(), 0);
    EXPECT_EQ(HeadlessKeyboardAcquireCount(), 0);

    HeadlessFailKeyboardInit();
    EXPECT_FALSE(InitKeyboard(nullptr, nullptr));
    AcquireKeyboard();
    PollKeyboard();
    EXPECT_EQ(HeadlessKeyboardReadCount(), 0);
    EXPECT_EQ(HeadlessKeyboardAcquireCount(), 0);
    EXPECT_DOUBLE_EQ(Turned(), 0.0);

    // What a failed set-up left behind is still released at shutdown.
    ReleaseKeyboard();
    EXPECT_TRUE(HeadlessKeyboardReleased());
}

}  // namespace
