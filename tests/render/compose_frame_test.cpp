// Whole frames composed from the synthetic skin: the layers of each state and the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/snake.h"
#include "render/frame.h"
#include "tests/render/synthetic_skin.h"

namespace {

constexpr int32_t kWidth = 590;
constexpr int32_t kHeight = 290;

int32_t CountWith(const Bitmap& frame, uint32_t bit) {
    int32_t n = 0;
    for (uint32_t p : frame.pixels) {
        n += (p & bit) != 0;
    }
    return n;
}

int32_t CountSnakePixels(const Bitmap& frame) {
    int32_t n = 0;
    for (uint32_t p : frame.pixels) {
        for (Colorref c : kSnakeColors) {
            n += p == PixelFromColorref(c);
        }
    }
    return n;
}

std::string TableName(const Bitmap& frame, int row) {
    return ReadText(frame, 13, 25 + 24 * row, 220);
}
std::string TableScore(const Bitmap& frame, int row) {
    return ReadText(frame, 220, 25 + 24 * row, kWidth);
}
std::string ScoreText(const Bitmap& frame) {
    return ReadText(frame, 395, 243, kWidth);
}

class ComposeFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        skinAssets = SyntheticSkin();
        snake = new Snake();
        frame = CreateBitmap(kWidth, kHeight);
    }
    void TearDown() override {
        ResetGameState();
        skinAssets = SkinAssets();
    }

    // A 14-point snake lying along row 200 with its head at x 30, and food of kind 3 centred on (100, 120).
    void SetUpPlay() {
        snake->count = 14;
        for (int32_t i = 0; i < snake->count; ++i) {
            snake->points[i] = {30 + 5 * i, 200};
        }
        food = {100, 120, 3};
    }

    const Bitmap& Compose() {
        ComposeFrame(frame, ReadFrameInputs());
        return frame;
    }

    Bitmap frame;
};

TEST_F(ComposeFrameTest, PlayingDrawsFoodSnakeAndTheInfoLines) {
    SetUpPlay();
    showInfo = true;
    fpsCounter.gps = 60;
    Compose();
    // The food's picture covers x 85-113 and y 105-134.
    EXPECT_EQ(ItemKindAt(frame, 85, 105), 3);
    EXPECT_EQ(ItemKindAt(frame, 113, 134), 3);
    EXPECT_EQ(ItemKindAt(frame, 84, 105), -1);
    EXPECT_EQ(ItemKindAt(frame, 85, 104), -1);
    EXPECT_EQ(ItemKindAt(frame, 114, 134), -1);
    EXPECT_EQ(ItemKindAt(frame, 113, 135), -1);
    EXPECT_EQ(frame.At(30, 200), kBackgroundBit);  // the head point
    EXPECT_EQ(frame.At(35, 200), PixelFromColorref(kSnakeColors[1]));
    EXPECT_EQ(frame.At(95, 201), PixelFromColorref(kSnakeColors[1]));
    EXPECT_EQ(ReadText(frame, 10, 20, 280), "GPS 60");
    EXPECT_EQ(ReadText(frame, 10, 40, 280), "Len 14");
    EXPECT_EQ(ScoreText(frame), "003");
    EXPECT_EQ(TableName(frame, 0), "");
    EXPECT_EQ(CountWith(frame, kDeadScreenBit), 0);
}

TEST_F(ComposeFrameTest, InfoLinesOnlyWhenAskedForAndAlwaysInFull) {
    SetUpPlay();
    Compose();
    EXPECT_EQ(ReadText(frame, 10, 20, 280), "");
    EXPECT_EQ(ReadText(frame, 10, 40, 280), "");

    showInfo = true;
    fpsCounter.gps = INT32_MIN;  // the longest text there can be
    snake->count = 4096;
    Compose();
    // '?': the minus sign has no glyph, yet takes its place.
    EXPECT_EQ(ReadText(frame, 10, 20, 280), "GPS ?2147483648");
    EXPECT_EQ(ReadText(frame, 10, 40, 280), "Len 4096");
}

TEST_F(ComposeFrameTest, DeadShowsTheGameOverPictureOverTheField) {
    SetUpPlay();
    snake->count = 25;
    snake->SetState(Dead);
    Compose();
    // The picture covers x 13-279 and y 14-274.
    EXPECT_EQ(frame.At(13, 14), kBackgroundBit | kDeadScreenBit);
    EXPECT_EQ(frame.At(279, 274), kBackgroundBit | kDeadScreenBit);
    EXPECT_EQ(frame.At(12, 14), kBackgroundBit);
    EXPECT_EQ(frame.At(13, 13), kBackgroundBit);
    EXPECT_EQ(frame.At(280, 274), kBackgroundBit);
    EXPECT_EQ(frame.At(279, 275), kBackgroundBit);
    EXPECT_EQ(CountWith(frame, kDeadScreenBit), 267 * 261);
    EXPECT_EQ(CountWith(frame, kItemBit), 0);
    EXPECT_EQ(CountSnakePixels(frame), 0);
    EXPECT_EQ(ScoreText(frame), "014");
}

TEST_F(ComposeFrameTest, TableAndPausedShowTheHighScoresInFull) {
    CopyText(highScores.names[3], kPlayerNameSize, "Ann 2");
    highScores.scores[3] = 5;
    highScores.scores[0] = 1234;
    CopyText(highScores.names[9], kPlayerNameSize, "\xC0nna");  // a Cyrillic letter has no glyph either
    highScores.scores[9] = INT32_MIN;
    SetUpPlay();
    for (int32_t state : {ScoreTable, Paused}) {
        snake->SetState(state);
        Compose();
        for (int row : {1, 2, 4, 5, 6, 7, 8}) {
            EXPECT_EQ(TableName(frame, row), "Kestrova") << "state " << state << " row " << row;
            EXPECT_EQ(TableScore(frame, row), std::to_string(highScores.scores[row])) << "state " << state;
        }
        EXPECT_EQ(TableScore(frame, 0), "1234");
        EXPECT_EQ(TableName(frame, 3), "Ann 2");
        EXPECT_EQ(TableScore(frame, 3), "005");
        EXPECT_EQ(TableName(frame, 9), "?nna");
        EXPECT_EQ(TableScore(frame, 9), "?2147483648");
        EXPECT_EQ(CountWith(frame, kItemBit), 0);
        EXPECT_EQ(CountSnakePixels(frame), 0);
        EXPECT_EQ(CountWith(frame, kDeadScreenBit), 0);
    }
}

TEST_F(ComposeFrameTest, ScoreIsTheLengthGainedInEveryState) {
    struct Case {
        int32_t count;
        const char* text;
    };
    const Case cases[] = {{1, "000"},    {10, "000"},    {11, "000"},   {12, "001"},
                          {1010, "999"}, {1011, "1000"}, {4096, "4085"}};
    for (int32_t state : {Playing, ScoreTable, Dead, Paused}) {
        for (const Case& c : cases) {
            snake->SetState(state);
            snake->count = c.count;
            Compose();
            EXPECT_EQ(ScoreText(frame), c.text) << "state " << state << " count " << c.count;
        }
    }
}

TEST_F(ComposeFrameTest, AnUnknownStateOrNoSnakeYetLeavesOnlyBackgroundMenuAndScore) {
    SetUpPlay();
    for (int32_t state : {4, -1, 1000}) {
        snake->SetState(state);
        frame.pixels.assign(frame.pixels.size(), 0xFFFFFF);  // nothing of an earlier frame may survive
        Compose();
        EXPECT_EQ(frame.At(100, 120), kBackgroundBit) << "state " << state;
        EXPECT_EQ(CountWith(frame, kItemBit), 0);
        EXPECT_EQ(CountSnakePixels(frame), 0);
        EXPECT_EQ(CountWith(frame, kDeadScreenBit), 0);
        EXPECT_EQ(TableName(frame, 0), "");
        EXPECT_EQ(ControlRowAt(frame, 290, 26), 0);
        EXPECT_EQ(ScoreText(frame), "003");
    }
    delete snake;
    snake = nullptr;
    Compose();
    EXPECT_EQ(frame.At(100, 120), kBackgroundBit);
    EXPECT_EQ(ScoreText(frame), "000");
}

// Each element as drawn with the pointer away: its picture's place and size, and the first row of the controls
// strip it shows. Where the pointer lights each one is tested with the clicks (tests/shell/window_proc_test.cpp).
struct MenuCase {
    const char* name;
    int32_t x, y, width, height;
    int32_t normalRow;
};
constexpr MenuCase kMenu[] = {
    {"New game", 290, 26, 199, 34, 0}, {"High scores", 290, 74, 199, 34, 68},   {"Settings", 290, 122, 199, 34, 264},
    {"Exit", 290, 170, 199, 34, 136},  {"Score panel", 375, 240, 116, 30, 204},
};

TEST_F(ComposeFrameTest, MenuElementsSitInPlaceAndOnlyThePanelIsOpaque) {
    Compose();
    for (const MenuCase& e : kMenu) {
        EXPECT_EQ(ControlRowAt(frame, e.x, e.y), e.normalRow) << e.name;
        EXPECT_EQ(ControlRowAt(frame, e.x + e.width - 1, e.y + e.height - 1), e.normalRow + e.height - 1) << e.name;
        EXPECT_EQ(frame.At(e.x - 1, e.y), kBackgroundBit) << e.name;
        EXPECT_EQ(frame.At(e.x + e.width, e.y + e.height - 1), kBackgroundBit) << e.name;
        const bool opaque = (frame.At(e.x, e.y) & kBackgroundBit) == 0;
        EXPECT_EQ(opaque, e.normalRow == 204) << e.name;
    }
}

}  // namespace

// Where two pictures of one size first differ, or "" when they are equal.
std::string FirstDifference(const Bitmap& a, const Bitmap& b) {
    for (int32_t y = 0; y < a.height; ++y) {
        for (int32_t x = 0; x < a.width; ++x) {
            if (a.At(x, y) != b.At(x, y)) {
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    return "";
}

// One step of play: every point takes its forerunner's place and the head moves on by (dx, dy).
void StepSnake(int32_t dx, int32_t dy) {
    for (int32_t i = snake->count - 1; i > 0; --i) {
        snake->points[i] = snake->points[i - 1];
    }
    snake->points[0].x += dx;
    snake->points[0].y += dy;
}

// A frame shown and the next one composed only where it changed: the picture must be the one composed whole, and
// whatever differs from the frame shown must lie in the regions reported for the comparison.
TEST_F(ComposeFrameTest, ComposingOnlyTheChangesGivesTheWholeNextFrame) {
    struct Case {
        const char* what;
        void (*setUp)();
        void (*change)();
    };
    const auto nothing = [] {};
    const Case cases[] = {
        {"a step of play", nothing, [] { StepSnake(4, -3); }},
        {"a meal: longer, the food elsewhere, a higher score", nothing,
         [] {
             snake->points[snake->count] = snake->points[snake->count - 1];
             ++snake->count;
             StepSnake(5, 0);
             food = {200, 60, 5};
         }},
        {"the snake crawls under the info lines", [] { showInfo = true; },
         [] {
             for (int32_t i = 0; i < 6; ++i) {
                 StepSnake(-2, -30);
             }
         }},
        {"the GPS figure changes", [] { showInfo = true; }, [] { fpsCounter.gps = 999; }},
        {"the info lines go", [] { showInfo = true; }, [] { showInfo = false; }},
        {"the food leaves the place under a button",
         [] {
             food = {300, 40, 2};
         },
         [] {
             food = {60, 60, 2};
         }},
        {"the pointer moves from one button to another", [] { mouseX = 300, mouseY = 40; },
         [] { mouseX = 400, mouseY = 250; }},
        {"the snake moves half out of the frame", nothing,
         [] {
             for (int32_t i = 0; i < snake->count; ++i) {
                 snake->points[i] = {-40 + 9 * i, 280 + i};
             }
         }},
        {"the run ends", nothing, [] { snake->SetState(Dead); }},
        {"the game-over picture gives way to the table", [] { snake->SetState(Dead); },
         [] { snake->SetState(ScoreTable); }},
        {"a name changes on the table", [] { snake->SetState(ScoreTable); },
         [] { CopyText(highScores.names[2], kPlayerNameSize, "Zed"); }},
        {"a new run from the table", [] { snake->SetState(ScoreTable); },
         [] {
             delete snake;
             snake = new Snake();
         }},
        {"the first snake", [] { delete snake, snake = nullptr; }, [] { snake = new Snake(); }},
        {"an unknown state", nothing, [] { snake->SetState(4); }},
    };
    for (const Case& c : cases) {
        ResetGameState();
        snake = new Snake();
        SetUpPlay();
        CopyText(highScores.names[2], kPlayerNameSize, "Abe");
        c.setUp();
        const FrameInputs before = ReadFrameInputs();
        const Bitmap shown = Compose();
        c.change();
        const FrameInputs after = ReadFrameInputs();
        Bitmap changed = shown;
        const std::vector<PixelRect> regions = ComposeChanges(changed, before, after);
        const Bitmap& whole = Compose();
        ASSERT_NE(whole.pixels, shown.pixels) << c.what << ": the case shows no change";
        EXPECT_EQ(FirstDifference(changed, whole), "") << c.what;
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                const bool inRegion = std::any_of(regions.begin(), regions.end(), [&](const PixelRect& r) {
                    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                });
                ASSERT_TRUE(inRegion || whole.At(x, y) == shown.At(x, y))
                    << c.what << ": (" << x << ", " << y << ") changed outside the regions";
            }
        }
    }
}

// A frame whose inputs equal the last one's is not composed again, so the inputs must change exactly when the
// picture does: a change that shows but is not among them would leave a stale picture on the screen.
TEST_F(ComposeFrameTest, FrameInputsChangeExactlyWhenThePictureDoes) {
    struct Case {
        const char* what;
        int32_t state;
        void (*change)();
        bool shows;
    };
    const Case cases[] = {
        {"a body point moves", Playing, [] { snake->points[5].y += 3; }, true},
        {"the snake grows", Playing,
         [] {
             snake->points[snake->count++] = {110, 200};
         },
         true},
        {"the food changes kind", Playing, [] { food.kind = 4; }, true},
        {"the GPS figure changes with the info lines on", Playing, [] { showInfo = true, fpsCounter.gps = 7; }, true},
        {"the GPS figure changes with them off", Playing, [] { fpsCounter.gps = 7; }, false},
        {"the pointer moves onto a button", Playing, [] { mouseX = 300, mouseY = 40; }, true},
        {"the pointer moves over the field", Playing, [] { mouseX = 20, mouseY = 20; }, false},
        {"a table name changes in play", Playing, [] { highScores.names[0][0] = 'Q'; }, false},
        {"the run ends", Playing, [] { snake->SetState(Dead); }, true},
        {"a table name changes on the table", ScoreTable, [] { highScores.names[0][0] = 'Q'; }, true},
        {"the stopped snake turns on the table", ScoreTable, [] { snake->points[5].y += 3; }, false},
        {"the food moves on the game-over picture", Dead, [] { food.x += 40; }, false},
    };
    for (const Case& c : cases) {
        SetUpPlay();
        showInfo = false;
        fpsCounter.gps = 0;
        mouseX = 0;
        mouseY = 0;
        CopyText(highScores.names[0], kPlayerNameSize, "ABC");
        snake->SetState(c.state);
        const FrameInputs before = ReadFrameInputs();
        const Bitmap pictureBefore = Compose();
        c.change();
        const bool inputsChanged = !SameFrameInputs(before, ReadFrameInputs());
        const bool pictureChanged = Compose().pixels != pictureBefore.pixels;
        EXPECT_EQ(pictureChanged, c.shows) << c.what;
        EXPECT_EQ(inputsChanged, pictureChanged) << c.what;
    }
}
