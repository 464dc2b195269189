// Start-up in its order, and the exit path from each place it can be reached before and during play.
#include "shell/startup.h"

#include <cstdint>
#include <tuple>
#include <vector>

#include "core/game_state.h"
#include "core/snake.h"
#include "shell/app_handles.h"
#include "shell/back_buffer.h"
#include "shell/keyboard.h"
#include "render/skin.h"
#include "tests/support/shell_test.h"

namespace {

// Runs start-up against the headless platform and checks what it leaves behind: the window's
// place, the first state, the food and the stored values. Skins, seeded numbers, work areas and
// forced failures are set before the start, because start-up is where they take effect. Where the
// game leaves through its exit, ExitCodeOf catches that, so the store can still be inspected. A
// case that starts the game several times calls ResetEverything before each start.
class Startup : public SkinnedShellTest {};

TEST_F(Startup, AFirstRunOpensTheDefaultTableAtTheScreensCorner) {
    StartTheGame();
    EXPECT_TRUE(HeadlessWindowShown());
    int32_t left = -1;
    int32_t top = -1;
    ASSERT_TRUE(PlatformGetWindowPosition(&left, &top));
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
    ASSERT_NE(snake, nullptr);
    EXPECT_EQ(snake->GetState(), ScoreTable);  // the first focus gain
    EXPECT_EQ(snake->style, Drunk);
    // The arrows steer from the first frame on.
    HeadlessSetArrowKeys(true, false);
    const double heading = snake->angle;
    PollKeyboard();
    EXPECT_DOUBLE_EQ(snake->angle, heading - 0.25);
    EXPECT_FALSE(skinAssets.background.IsEmpty());
    EXPECT_EQ(backBuffer.width, skinAssets.background.width);
    EXPECT_EQ(backBuffer.height, skinAssets.background.height);
    EXPECT_GE(food.x, 35);
    EXPECT_LE(food.x, 243);
    // The counter starts one tick in the past, so the elapsed time is already 1, not 0, within the
    // tick of the start.
    EXPECT_EQ(fpsCounter.fpsStart, PlatformTickCount() - 1);
    EXPECT_TRUE(HeadlessErrorBoxes().empty());
    EXPECT_TRUE(mainWindowCreated);
    ResetEverything();
    EXPECT_FALSE(mainWindowCreated) << "the next case starts before start-up";
}

// Windows's frame clock is finer than its GetTickCount; the food's places follow the coarse one.
TEST_F(Startup, TheFirstFoodFollowsTheSystemsTickCountNotTheFrameClock) {
    // Each call begins from a reset, so two results can differ only through the two times given.
    // The food is returned by value and so outlives the next reset.
    const auto firstFood = [](uint32_t frameTime, uint32_t seedTime) {
        ResetEverything();
        HeadlessSetTime(frameTime);
        HeadlessSetSeedTime(seedTime);
        StartTheGame();
        return food;
    };
    const Food first = firstFood(1000, 77);
    const Food laterFrameClock = firstFood(5000, 77);
    const Food otherSeed = firstFood(1000, 78);
    EXPECT_EQ(std::tie(first.x, first.y, first.kind),
              std::tie(laterFrameClock.x, laterFrameClock.y, laterFrameClock.kind));
    EXPECT_NE(std::tie(first.x, first.y, first.kind), std::tie(otherSeed.x, otherSeed.y, otherSeed.kind));
}

TEST_F(Startup, TheWindowOpensWhereItWasLeftWhileSomeWorkAreaShowsEnoughToGrabIt) {
    // An area is left, top, width, height: {1920, 0, 1280, 1024} covers x from 1920 to 3199.
    const std::vector<ScreenRect> oneScreen = {{0, 0, 1920, 1080}};
    const std::vector<ScreenRect> primaryAndLeft = {{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}};
    const std::vector<ScreenRect> panelAndRight = {{0, 32, 1920, 1048}, {1920, 0, 1280, 1024}};  // a panel on top
    struct Case {
        const char* what;
        std::vector<ScreenRect> workAreas;
        int32_t savedLeft, savedTop;
        int32_t left, top;
    };
    // A saved corner is kept when at least 32 x 32 pixels of the window fall inside a work area:
    // 1920 - 1888 = 32 columns pass, 1920 - 1889 = 31 do not. Otherwise both coordinates give way
    // to the primary area's corner, (0, 32) with the panel. Near INT32_MAX, adding the window's
    // width in 32 bits would overflow. With no areas there is nothing to judge by, so the saved
    // place stands.
    const Case cases[] = {
        {"fully visible", oneScreen, 60, 40, 60, 40},
        {"32 x 32 pixels in the corner", oneScreen, 1888, 1048, 1888, 1048},
        {"31 pixels wide", oneScreen, 1889, 100, 0, 0},
        {"31 pixels high", oneScreen, 100, 1049, 0, 0},
        {"wholly off-screen", oneScreen, -500, 3000, 0, 0},
        {"near the end of the numbers", oneScreen, INT32_MAX - 100, INT32_MAX - 100, 0, 0},
        {"on the second monitor", primaryAndLeft, -1000, 600, -1000, 600},
        {"on no monitor: the primary's work area", panelAndRight, 5000, 5000, 0, 32},
        {"mostly under the panel", panelAndRight, 100, -250, 0, 32},
        {"no work areas known", {}, -500, 3000, -500, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetEverything();
        HeadlessSeedNumber("Left", c.savedLeft);
        HeadlessSeedNumber("Top", c.savedTop);
        HeadlessSetWorkAreas(c.workAreas);
        StartTheGame();
        int32_t left = 0;
        int32_t top = 0;
        ASSERT_TRUE(PlatformGetWindowPosition(&left, &top));
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(top, c.top);
    }
}

TEST_F(Startup, ExitAfterADragSavesTheNewPlace) {
    StartTheGame();
    MoveMouseAndClick(100, 100);  // an empty spot
    EXPECT_EQ(HeadlessDragCount(), 1);
    // The move comes after the drag was counted, so the store must take the window's place at the
    // exit, not at the click.
    HeadlessMoveWindow(40, 50);                                     // where the user's drag ended
    EXPECT_EQ(ExitCodeOf([] { MoveMouseAndClick(300, 180); }), 0);  // Exit
    EXPECT_EQ(HeadlessStoredNumber("Left"), 40);
    EXPECT_EQ(HeadlessStoredNumber("Top"), 50);
}

TEST_F(Startup, AWindowThatCannotBeCreatedEndsTheGameWithoutSaving) {
    OfferTestSkins();
    HeadlessFailWindowCreation();
    // RunGame is called directly because StartTheGame asserts that the start succeeds.
    EXPECT_EQ(RunGame(), -1);
    EXPECT_EQ(HeadlessCommitCount(), 0);
    EXPECT_FALSE(HeadlessStoreExists());
    EXPECT_FALSE(HeadlessWindowShown());
}

TEST_F(Startup, AKeyboardThatCannotBeSetUpIsReportedAndTheGameEndsSaved) {
    OfferTestSkins();
    // Unlike the 0 of an unmoved window, so the check on "Left" below tells the window's real
    // place from the setting read back.
    HeadlessSeedNumber("Left", 77);
    HeadlessFailKeyboardOpen();
    EXPECT_EQ(ExitCodeOf([] { StartGame(); }), 0);
    ASSERT_EQ(HeadlessErrorBoxes().size(), 1u);
    EXPECT_STREQ(HeadlessErrorBoxes()[0].text.c_str(), PlatformKeyboardErrorText());  // what failed, as the system says
    EXPECT_TRUE(HeadlessErrorBoxes()[0].ownedByMainWindow);
    EXPECT_FALSE(HeadlessWindowShown());
    // The whole store is written, with the place of the window that was never moved.
    EXPECT_EQ(HeadlessStoredValueCount(), 26u);
    EXPECT_EQ(HeadlessStoredNumber("Left"), 0);
    EXPECT_EQ(HeadlessStoredNumber("Top"), 0);
    EXPECT_TRUE(HeadlessKeyboardClosed());
}

}  // namespace
