// Whole frames on the virtual clock: their length, the events handled in each, the GPS figure, a quit request.
#include "shell/frame_loop.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "core/game_state.h"
#include "core/snake.h"
#include "render/frame.h"
#include "render/skin.h"
#include "shell/back_buffer.h"
#include "shell/keyboard.h"
#include "shell/window_focus.h"
#include "tests/support/synthetic_skin.h"
#include "tests/support/shell_test.h"

namespace {

// The frame the game's records call for, read here from all of them whatever the state, since the composer leaves
// out what a state does not show: the pointer lights the button whose open 199 x 34 zone from its picture's corner
// holds it, and the score is the length gained over the 11 points a run starts with.
FrameInputs WhatTheRecordsShow() {
    struct Corner {
        int32_t x, y;
    };
    constexpr Corner kButtonCorners[] = {{290, 26}, {290, 74}, {290, 122}, {290, 170}, {375, 240}};
    FrameInputs in;
    in.hasSnake = true;
    in.state = snake->GetState();
    in.points.assign(snake->points, snake->points + snake->count);
    in.food = food;
    in.showInfo = showInfo;
    in.gps = fpsCounter.gps;
    in.highScores = highScores;
    for (size_t i = 0; i < std::size(kButtonCorners); ++i) {
        const Corner& c = kButtonCorners[i];
        if (mouseX > c.x && mouseX < c.x + 199 && mouseY > c.y && mouseY < c.y + 34) {
            in.highlightedButtons |= 1u << i;
        }
    }
    in.score = std::max(0, snake->count - 11);
    return in;
}

class FrameLoop : public SkinnedShellTest {
protected:
    void SetUp() override {
        SkinnedShellTest::SetUp();
        if (!IsSkipped()) {
            StartTheGame();
        }
    }
};

TEST_F(FrameLoop, AFrameLastsTheFrameDelayFromItsTimeStamp) {
    struct Case {
        int32_t frameDelay;
        uint32_t length;
    };
    // A delay the slider cannot set does not freeze the game: it is taken at the slider's nearer end.
    const Case cases[] = {{30, 30}, {1, 1}, {101, 101}, {0, 0}, {-5, 1}, {200, 101}};
    for (const Case& c : cases) {
        settings.frameDelay = c.frameDelay;
        const uint32_t start = PlatformTickCount();
        for (int i = 0; i < 3; ++i) {
            RunFrame();
        }
        EXPECT_EQ(PlatformTickCount() - start, 3 * c.length) << c.frameDelay;
    }
}

TEST_F(FrameLoop, EveryPendingEventIsHandledInEachFrame) {
    for (int32_t frameDelay : {0, 1}) {
        settings.frameDelay = frameDelay;
        for (int32_t x = 1; x <= 5; ++x) {
            HeadlessPushEvent({WindowEventKind::PointerMoved, Key::Other, x, 2});
        }
        const int presents = HeadlessPresentCount();
        RunFrame();
        EXPECT_FALSE(HeadlessEventsPending()) << frameDelay;
        EXPECT_EQ(mouseX, 5);
        EXPECT_EQ(HeadlessPresentCount(), presents + 1) << "a frame presents once, however many events it handles";
    }
}

// A pointer moving over the window sends events all through the frame's wait. Each is handled as it arrives, and
// the frame still lasts its delay: the snake keeps its pace, one step a frame.
TEST_F(FrameLoop, EventsArrivingDuringTheWaitKeepTheFrameAndTheSnakesPace) {
    constexpr int32_t kFrameDelay = 30;
    constexpr uint32_t kFrames = 8;
    settings.frameDelay = kFrameDelay;
    SendKey(Key::Enter);
    const uint32_t start = PlatformTickCount();
    int32_t lastX = 0;
    for (uint32_t at = 1; at <= kFrames * kFrameDelay; at += 2) {
        lastX = 20 + static_cast<int32_t>(at % 200);
        HeadlessPushEventAt(start + at, {WindowEventKind::PointerMoved, Key::Other, lastX, 150});
    }

    uint32_t frames = 0;
    while (PlatformTickCount() - start < kFrames * kFrameDelay && frames <= kFrames) {
        RunFrame();
        ++frames;
    }
    EXPECT_EQ(frames, kFrames);
    EXPECT_EQ(PlatformTickCount() - start, kFrames * kFrameDelay);
    EXPECT_EQ(mouseX, lastX);
    EXPECT_FALSE(HeadlessEventsPending());

    Snake paced;
    paced.SetStyle(settings.style);
    for (uint32_t i = 0; i < kFrames; ++i) {
        paced.Tick();
    }
    EXPECT_EQ(snake->count, paced.count);
    EXPECT_EQ(snake->points[0].x, paced.points[0].x);
    EXPECT_EQ(snake->points[0].y, paced.points[0].y);
}

TEST_F(FrameLoop, TheWindowShowsTheFrameJustComposed) {
    RunFrame();
    const Bitmap& shown = HeadlessPresentedPicture();
    EXPECT_EQ(shown.width, backBuffer.width);
    EXPECT_EQ(shown.height, backBuffer.height);
    EXPECT_EQ(shown.pixels, backBuffer.bitmap.pixels);
}

// Frames are composed and presented only where they changed; over runs, meals, crashes, the table, the info lines
// and the pointer on the menu, the window must show every frame exactly as the game's records compose it whole.
TEST_F(FrameLoop, EveryFramePresentedIsTheWholeFrame) {
    for (int i = 0; i < 20; ++i) {  // a run good enough for the table gives its name
        HeadlessAnswerDialog([](HeadlessDialog* dialog) { HeadlessClick(dialog, kIdOk); });
    }
    // The test skins are of one colour, in which the food, the texts and the highlight would not show; in the
    // synthetic skin of the same size every layer shows, so none can be left out of a frame unseen.
    skinAssets = SyntheticSkin();
    ForgetPresentedFrame();
    Bitmap whole = CreateBitmap(backBuffer.width, backBuffer.height);
    int stoppedFor = 0;
    for (int frame = 1; frame <= 900; ++frame) {
        HeadlessSetArrowKeys(frame % 4 == 0 || (frame / 50) % 5 == 2, (frame / 23) % 6 == 1);
        stoppedFor = snake->GetState() != Playing ? stoppedFor + 1 : 0;
        if (stoppedFor == 15) {
            SendKey(Key::Enter);
        }
        if (frame % 37 == 0) {
            MoveMouse(250 + (frame * 7) % 300, (frame * 13) % 290);
        }
        if (frame % 200 == 100) {
            MoveMouseAndClick(300, 80);  // the high-score table
        }
        showInfo = (frame / 300) % 2 == 1;
        RunFrame();
        ComposeFrame(whole, skinAssets, WhatTheRecordsShow());
        ASSERT_EQ(HeadlessPresentedPicture().pixels, whole.pixels) << "frame " << frame;
    }
}

TEST_F(FrameLoop, TheGpsFigureIsZeroAfterAResetAndThenNearOneThousandOverTheDelay) {
    settings.frameDelay = 20;
    RunFrame();
    EXPECT_EQ(fpsCounter.gps, 0);
    for (int i = 0; i < 50; ++i) {
        RunFrame();
    }
    EXPECT_NEAR(fpsCounter.gps, 50, 1);

    // The time spent in a dialog from the menu does not count.
    HeadlessAnswerDialog([](HeadlessDialog* dialog) {
        HeadlessAdvanceTime(60000);
        HeadlessClick(dialog, kIdOk);
    });
    MoveMouseAndClick(400, 250);  // the score panel: About
    RunFrame();
    EXPECT_EQ(fpsCounter.gps, 0);
    for (int i = 0; i < 10; ++i) {
        RunFrame();
    }
    EXPECT_NEAR(fpsCounter.gps, 50, 1);
}

TEST_F(FrameLoop, AQuitRequestEndsTheGameThroughTheSavingExit) {
    highScores.scores[3] = 555;
    HeadlessPushQuit();
    EXPECT_EQ(ExitCodeOf(RunFrame), 0);
    EXPECT_EQ(HeadlessStoredNumber("Score3"), 555);
    EXPECT_EQ(HeadlessStoredValueCount(), 26u);
    EXPECT_TRUE(HeadlessKeyboardClosed());
    EXPECT_EQ(snake, nullptr);
    EXPECT_TRUE(backBuffer.bitmap.IsEmpty());
}

TEST_F(FrameLoop, ADialogDuringPlayPausesTheGameUntilItCloses) {
    SendKey(Key::Enter);
    RunFrame();
    GameState stateInDialog = Playing;
    HeadlessAnswerDialog([&](HeadlessDialog* dialog) {
        stateInDialog = static_cast<GameState>(snake->GetState());
        HeadlessClick(dialog, kIdCancel);
    });
    MoveMouseAndClick(300, 130);  // Settings
    EXPECT_EQ(stateInDialog, Paused);
    EXPECT_EQ(snake->GetState(), Playing);
    EXPECT_TRUE(GameHasFocus());
    // The arrows steer again.
    HeadlessSetArrowKeys(false, true);
    const double heading = snake->angle;
    PollKeyboard();
    EXPECT_DOUBLE_EQ(snake->angle, heading + 0.25);
}

}  // namespace
