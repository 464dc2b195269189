// What the shell hands the composer: in each state exactly what the frame shows, taken from the game's records.
#include "shell/frame_inputs.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "core/snake.h"
#include "tests/support/synthetic_skin.h"
#include "tests/support/shell_test.h"

namespace {

constexpr int32_t kWidth = 590;
constexpr int32_t kHeight = 290;

// A 14-point snake lying along row 200 with its head at x 30, a score of 3, food of kind 3 centred on (100, 120),
// a GPS figure of 60 and a name of its own at the top of the table.
void SetUpPlay() {
    snake = new Snake();
    snake->count = 14;
    for (int32_t i = 0; i < snake->count; ++i) {
        snake->points[i] = {30 + 5 * i, 200};
    }
    food = {100, 120, 3};
    fpsCounter.gps = 60;
    CopyText(highScores.names[0], kPlayerNameSize, "ABC");
}

std::vector<std::pair<int32_t, int32_t>> Coordinates(const std::vector<Point>& points) {
    std::vector<std::pair<int32_t, int32_t>> coordinates;
    coordinates.reserve(points.size());
    for (const Point& p : points) {
        coordinates.emplace_back(p.x, p.y);
    }
    return coordinates;
}

void ExpectInputs(const FrameInputs& gathered, const FrameInputs& expected, const std::string& what) {
    EXPECT_EQ(gathered.hasSnake, expected.hasSnake) << what;
    EXPECT_EQ(gathered.state, expected.state) << what;
    EXPECT_EQ(Coordinates(gathered.points), Coordinates(expected.points)) << what;
    EXPECT_EQ(gathered.food.x, expected.food.x) << what;
    EXPECT_EQ(gathered.food.y, expected.food.y) << what;
    EXPECT_EQ(gathered.food.kind, expected.food.kind) << what;
    EXPECT_EQ(gathered.showInfo, expected.showInfo) << what;
    EXPECT_EQ(gathered.gps, expected.gps) << what;
    for (int i = 0; i < kHighScoreCount; ++i) {
        EXPECT_STREQ(gathered.highScores.names[i], expected.highScores.names[i]) << what << ", row " << i;
        EXPECT_EQ(gathered.highScores.scores[i], expected.highScores.scores[i]) << what << ", row " << i;
    }
    EXPECT_EQ(gathered.highlightedButtons, expected.highlightedButtons) << what;
    EXPECT_EQ(gathered.score, expected.score) << what;
}

// Gathers into a record that holds another frame's inputs, every field set, as the shell gathers into the record of
// the frame before last: nothing of that frame may stay.
FrameInputs Gathered() {
    FrameInputs kept;
    kept.hasSnake = true;
    kept.state = Playing;
    kept.points.assign(40, {7, 7});
    kept.food = {1, 2, 4};
    kept.showInfo = true;
    kept.gps = 99;
    CopyText(kept.highScores.names[3], kPlayerNameSize, "Old");
    kept.highScores.scores[3] = 5;
    kept.highlightedButtons = 0xFu;
    kept.score = 77;
    GatherFrameInputs(kept);
    return kept;
}

class FrameInputsTest : public ShellTest {};

// The expected inputs are written out from the values set up here; whatever a state does not show stays at its
// empty value, so that a change there composes nothing.
TEST_F(FrameInputsTest, EachStateHandsOnWhatItShowsAndNothingElse) {
    struct Case {
        const char* what;
        void (*setUp)();
        FrameInputs expected;
    };
    FrameInputs play;
    play.hasSnake = true;
    play.state = Playing;
    for (int32_t i = 0; i < 14; ++i) {
        play.points.push_back({30 + 5 * i, 200});
    }
    play.food = {100, 120, 3};
    play.score = 3;
    FrameInputs info = play;
    info.showInfo = true;
    info.gps = 60;
    FrameInputs dead;
    dead.hasSnake = true;
    dead.state = Dead;
    dead.score = 3;
    FrameInputs table = dead;
    table.state = ScoreTable;
    table.highScores = {{"ABC", "Kestrova", "Kestrova", "Kestrova", "Kestrova", "Kestrova", "Kestrova", "Kestrova",
                         "Kestrova", "Kestrova"},
                        {260, 240, 220, 200, 190, 170, 150, 140, 120, 100}};
    FrameInputs paused = table;
    paused.state = Paused;
    FrameInputs unknown = dead;
    unknown.state = 4;
    FrameInputs pointed = play;
    pointed.highlightedButtons = 1u << 2;
    const Case cases[] = {
        {"in play, the info lines off", [] {}, play},
        {"in play, the info lines on", [] { showInfo = true; }, info},
        {"the game-over picture", [] { snake->SetState(Dead); }, dead},
        {"the table", [] { snake->SetState(ScoreTable); }, table},
        {"paused", [] { snake->SetState(Paused); }, paused},
        {"an unknown state", [] { snake->SetState(4); }, unknown},
        {"no snake yet",
         [] {
             delete snake;
             snake = nullptr;
         },
         FrameInputs()},
        {"the pointer on Settings", [] { mouseX = 300, mouseY = 130; }, pointed},
    };
    for (const Case& c : cases) {
        ResetGameState();
        SetUpPlay();
        c.setUp();
        ExpectInputs(Gathered(), c.expected, c.what);
    }
}

// The pointer lights the element whose zone holds it: 199 x 34 from the picture's corner, open on all four sides,
// even for the smaller score panel; one bit per element in the menu's order.
// The score is the length gained over the 11 points a run starts with; it never shows below zero, and is zero
// before the first snake.
TEST_F(FrameInputsTest, TheScoreIsTheLengthGainedInEveryState) {
    struct Case {
        int32_t count;
        int32_t score;
    };
    const Case cases[] = {{1, 0}, {10, 0}, {11, 0}, {12, 1}, {1010, 999}, {1011, 1000}, {4096, 4085}};
    snake = new Snake();
    for (int32_t state : {Playing, ScoreTable, Dead, Paused}) {
        for (const Case& c : cases) {
            snake->SetState(state);
            snake->count = c.count;
            EXPECT_EQ(Gathered().score, c.score) << "state " << state << " count " << c.count;
        }
    }
    delete snake;
    snake = nullptr;
    EXPECT_EQ(Gathered().score, 0);
}

// A frame whose inputs equal the last one's is not composed again, so the inputs must change exactly when the
// picture does: a change that shows but is not among them would leave a stale picture on the screen.
TEST_F(FrameInputsTest, TheInputsChangeExactlyWhenThePictureDoes) {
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
    const SkinAssets skin = SyntheticSkin();
    Bitmap frame = CreateBitmap(kWidth, kHeight);
    for (const Case& c : cases) {
        ResetGameState();
        SetUpPlay();
        fpsCounter.gps = 0;
        snake->SetState(c.state);
        const FrameInputs before = Gathered();
        ComposeFrame(frame, skin, before);
        const Bitmap pictureBefore = frame;
        c.change();
        const FrameInputs after = Gathered();
        ComposeFrame(frame, skin, after);
        const bool pictureChanged = frame.pixels != pictureBefore.pixels;
        EXPECT_EQ(pictureChanged, c.shows) << c.what;
        EXPECT_EQ(!SameFrameInputs(before, after), pictureChanged) << c.what;
    }
}

}  // namespace
