// Whole frames composed from the synthetic skin and inputs set up here: the layers of each state, the menu and its
// highlighted buttons, and frames composed only where they changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "render/frame.h"
#include "tests/support/synthetic_skin.h"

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

// Ten rows of "Kestrova" scored 260 down to 100, as a first run shows them.
HighScores FirstTable() {
    ResetGameState();
    return highScores;
}

// In play: a 14-point snake lying along row 200 with its head at x 30, food of kind 3 centred on (100, 120) and the
// score of 3 such a snake has gained; the table is there too, for the states that show it.
FrameInputs Play() {
    FrameInputs in;
    in.hasSnake = true;
    in.state = Playing;
    for (int32_t i = 0; i < 14; ++i) {
        in.points.push_back({30 + 5 * i, 200});
    }
    in.food = {100, 120, 3};
    in.highScores = FirstTable();
    in.score = 3;
    return in;
}

class ComposeFrameTest : public ::testing::Test {
protected:
    const Bitmap& Compose(const FrameInputs& in) {
        ComposeFrame(frame, skin, in);
        return frame;
    }

    const SkinAssets skin = SyntheticSkin();
    Bitmap frame = CreateBitmap(kWidth, kHeight);
};

TEST_F(ComposeFrameTest, PlayingDrawsFoodSnakeAndTheInfoLines) {
    FrameInputs in = Play();
    in.showInfo = true;
    in.gps = 60;
    Compose(in);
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
    FrameInputs in = Play();
    in.gps = 60;
    Compose(in);
    EXPECT_EQ(ReadText(frame, 10, 20, 280), "");
    EXPECT_EQ(ReadText(frame, 10, 40, 280), "");

    in.showInfo = true;
    in.gps = INT32_MIN;  // the longest text there can be
    in.points.resize(4096);
    Compose(in);
    // '?': the minus sign has no glyph, yet takes its place.
    EXPECT_EQ(ReadText(frame, 10, 20, 280), "GPS ?2147483648");
    EXPECT_EQ(ReadText(frame, 10, 40, 280), "Len 4096");
}

TEST_F(ComposeFrameTest, DeadShowsTheGameOverPictureOverTheField) {
    FrameInputs in = Play();  // neither its food nor its snake shows
    in.state = Dead;
    in.score = 14;
    Compose(in);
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
    FrameInputs in = Play();  // neither its food nor its snake shows
    HighScores& table = in.highScores;
    CopyText(table.names[3], kPlayerNameSize, "Ann 2");
    table.scores[3] = 5;
    table.scores[0] = 1234;
    CopyText(table.names[9], kPlayerNameSize, "\xC0nna");  // a Cyrillic letter has no glyph either
    table.scores[9] = INT32_MIN;
    for (int32_t state : {ScoreTable, Paused}) {
        in.state = state;
        Compose(in);
        for (int row : {1, 2, 4, 5, 6, 7, 8}) {
            EXPECT_EQ(TableName(frame, row), "Kestrova") << "state " << state << " row " << row;
            EXPECT_EQ(TableScore(frame, row), std::to_string(table.scores[row])) << "state " << state;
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

TEST_F(ComposeFrameTest, TheScoreShowsInEveryStateWithAtLeastThreeDigits) {
    struct Case {
        int32_t score;
        const char* text;
    };
    const Case cases[] = {{0, "000"}, {1, "001"}, {999, "999"}, {1000, "1000"}, {4085, "4085"}};
    FrameInputs in = Play();
    for (int32_t state : {Playing, ScoreTable, Dead, Paused}) {
        for (const Case& c : cases) {
            in.state = state;
            in.score = c.score;
            Compose(in);
            EXPECT_EQ(ScoreText(frame), c.text) << "state " << state << " score " << c.score;
        }
    }
}

TEST_F(ComposeFrameTest, AnUnknownStateOrNoSnakeYetLeavesOnlyBackgroundMenuAndScore) {
    FrameInputs in = Play();
    const auto expectOnlyBackgroundMenuAndScore = [&](const std::string& what) {
        frame.pixels.assign(frame.pixels.size(), 0xFFFFFF);  // nothing of an earlier frame may survive
        Compose(in);
        EXPECT_EQ(frame.At(100, 120), kBackgroundBit) << what;
        EXPECT_EQ(CountWith(frame, kItemBit), 0) << what;
        EXPECT_EQ(CountSnakePixels(frame), 0) << what;
        EXPECT_EQ(CountWith(frame, kDeadScreenBit), 0) << what;
        EXPECT_EQ(TableName(frame, 0), "") << what;
        EXPECT_EQ(ControlRowAt(frame, 290, 26), 0) << what;
        EXPECT_EQ(ScoreText(frame), "003") << what;
    };
    for (int32_t state : {4, -1, 1000}) {
        in.state = state;
        expectOnlyBackgroundMenuAndScore("state " + std::to_string(state));
    }
    for (int32_t state : {Playing, Dead, ScoreTable}) {
        in.state = state;
        in.hasSnake = false;
        expectOnlyBackgroundMenuAndScore("no snake, state " + std::to_string(state));
    }
}

// Each element, in the order of the highlight's bits: its picture's place and size, and its rows in the controls
// strip.
struct MenuCase {
    const char* name;
    int32_t x, y, width, height;
    int32_t normalRow, highlightedRow;
};
constexpr MenuCase kMenu[] = {
    {"New game", 290, 26, 199, 34, 0, 34},        {"High scores", 290, 74, 199, 34, 68, 102},
    {"Settings", 290, 122, 199, 34, 264, 298},    {"Exit", 290, 170, 199, 34, 136, 170},
    {"Score panel", 375, 240, 116, 30, 204, 234},
};

TEST_F(ComposeFrameTest, MenuElementsSitInPlaceAndOnlyThePanelIsOpaque) {
    Compose(FrameInputs());
    for (const MenuCase& e : kMenu) {
        EXPECT_EQ(ControlRowAt(frame, e.x, e.y), e.normalRow) << e.name;
        EXPECT_EQ(ControlRowAt(frame, e.x + e.width - 1, e.y + e.height - 1), e.normalRow + e.height - 1) << e.name;
        EXPECT_EQ(frame.At(e.x - 1, e.y), kBackgroundBit) << e.name;
        EXPECT_EQ(frame.At(e.x + e.width, e.y + e.height - 1), kBackgroundBit) << e.name;
        const bool opaque = (frame.At(e.x, e.y) & kBackgroundBit) == 0;
        EXPECT_EQ(opaque, e.normalRow == 204) << e.name;
    }
}

TEST_F(ComposeFrameTest, EachHighlightBitLightsItsOwnElementOnly) {
    for (uint32_t bits : {0u, 1u, 2u, 4u, 8u, 16u, 31u}) {
        FrameInputs in;
        in.highlightedButtons = bits;
        Compose(in);
        for (size_t i = 0; i < std::size(kMenu); ++i) {
            const MenuCase& e = kMenu[i];
            const bool lit = (bits & (1u << i)) != 0;
            EXPECT_EQ(ControlRowAt(frame, e.x, e.y), lit ? e.highlightedRow : e.normalRow)
                << e.name << " bits " << bits;
        }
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

// The first pixel that differs between two pictures outside the regions, or "" when none does.
std::string ChangeOutside(const std::vector<PixelRect>& regions, const Bitmap& a, const Bitmap& b) {
    for (int32_t y = 0; y < a.height; ++y) {
        for (int32_t x = 0; x < a.width; ++x) {
            const bool inRegion = std::any_of(regions.begin(), regions.end(), [&](const PixelRect& r) {
                return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
            });
            if (!inRegion && a.At(x, y) != b.At(x, y)) {
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    return "";
}

// One step of play: every point takes its forerunner's place and the head moves on by (dx, dy).
void StepSnake(FrameInputs& in, int32_t dx, int32_t dy) {
    std::vector<Point>& points = in.points;
    for (size_t i = points.size() - 1; i > 0; --i) {
        points[i] = points[i - 1];
    }
    points[0].x += dx;
    points[0].y += dy;
}

// A frame shown and the next one composed only where it changed: the picture must be the one composed whole, and
// whatever differs from the frame shown must lie in the regions reported for the comparison.
TEST_F(ComposeFrameTest, ComposingOnlyTheChangesGivesTheWholeNextFrame) {
    struct Case {
        const char* what;
        void (*setUp)(FrameInputs&);
        void (*change)(FrameInputs&);
    };
    const auto nothing = [](FrameInputs&) {};
    const auto newRun = [](FrameInputs& in) {
        in.hasSnake = true;
        in.state = Playing;
        in.points = {{14, 273}};
        in.score = 0;
    };
    const Case cases[] = {
        {"a step of play", nothing, [](FrameInputs& in) { StepSnake(in, 4, -3); }},
        {"a step that also moves the tail elsewhere, which is no step of play", nothing,
         [](FrameInputs& in) {
             StepSnake(in, 4, -3);
             in.points.back() = {200, 100};
         }},
        {"a meal: longer, the food elsewhere, a higher score", nothing,
         [](FrameInputs& in) {
             in.points.push_back(in.points.back());
             StepSnake(in, 5, 0);
             in.food = {200, 60, 5};
             ++in.score;
         }},
        {"the snake crawls under the info lines", [](FrameInputs& in) { in.showInfo = true; },
         [](FrameInputs& in) {
             for (int32_t i = 0; i < 6; ++i) {
                 StepSnake(in, -2, -30);
             }
         }},
        {"the GPS figure changes", [](FrameInputs& in) { in.showInfo = true; }, [](FrameInputs& in) { in.gps = 999; }},
        {"the info lines go", [](FrameInputs& in) { in.showInfo = true; },
         [](FrameInputs& in) { in.showInfo = false; }},
        {"the food leaves the place under a button",
         [](FrameInputs& in) {
             in.food = {300, 40, 2};
         },
         [](FrameInputs& in) {
             in.food = {60, 60, 2};
         }},
        {"the pointer moves from one button to another", [](FrameInputs& in) { in.highlightedButtons = 1u; },
         [](FrameInputs& in) { in.highlightedButtons = 1u << 4; }},
        {"the snake moves half out of the frame", nothing,
         [](FrameInputs& in) {
             for (size_t i = 0; i < in.points.size(); ++i) {
                 in.points[i] = {-40 + 9 * static_cast<int32_t>(i), 280 + static_cast<int32_t>(i)};
             }
         }},
        {"the run ends", nothing, [](FrameInputs& in) { in.state = Dead; }},
        {"the game-over picture gives way to the table", [](FrameInputs& in) { in.state = Dead; },
         [](FrameInputs& in) { in.state = ScoreTable; }},
        {"a name changes on the table", [](FrameInputs& in) { in.state = ScoreTable; },
         [](FrameInputs& in) { CopyText(in.highScores.names[2], kPlayerNameSize, "Zed"); }},
        {"a new run from the table", [](FrameInputs& in) { in.state = ScoreTable; }, newRun},
        {"the first snake", [](FrameInputs& in) { in.hasSnake = false; }, newRun},
        {"an unknown state", nothing, [](FrameInputs& in) { in.state = 4; }},
    };
    for (const Case& c : cases) {
        FrameInputs before = Play();
        CopyText(before.highScores.names[2], kPlayerNameSize, "Abe");
        c.setUp(before);
        FrameInputs after = before;
        c.change(after);
        const Bitmap shown = Compose(before);
        Bitmap changed = shown;
        ChangedRegions regions;
        ComposeChanges(changed, skin, before, after, regions);
        const Bitmap& whole = Compose(after);
        ASSERT_NE(whole.pixels, shown.pixels) << c.what << ": the case shows no change";
        EXPECT_EQ(FirstDifference(changed, whole), "") << c.what;
        EXPECT_EQ(ChangeOutside(regions.regions, shown, whole), "") << c.what;
    }
}

// A long run of play composed frame by frame only where it changed, against each frame composed whole: the snake
// runs straight and loops over its own body by turns, grows, slips out of the frame and back, and crawls under the
// menu, the info lines and the food, so that every case of a body drawn over its last picture comes up.
TEST_F(ComposeFrameTest, ARunOfPlayComposedStepByStepMatchesEveryWholeFrame) {
    FrameInputs in = Play();
    in.showInfo = true;
    in.food = {60, 40, 1};
    in.points.clear();
    for (int32_t i = 0; i < 80; ++i) {  // from the field under the first button and out of the frame
        in.points.push_back({250 + 5 * i, 50});
    }
    Bitmap picture = Compose(in);
    ChangedRegions regions;  // kept from step to step, as the shell keeps it
    double angle = 2.5;
    for (int step = 0; step < 400; ++step) {
        FrameInputs next = in;
        if (step % 50 < 3) {  // a meal grows the snake by three points, one a step
            next.points.push_back(next.points.back());
        }
        // 20 steps straight, then a loop of 24 a little shorter than a full turn; now and then a sharp turn.
        angle += step % 44 < 20 ? 0.0 : 0.26;
        angle += step % 132 == 131 ? 2.5 : 0.0;
        StepSnake(next, static_cast<int32_t>(5 * std::cos(angle)), static_cast<int32_t>(5 * std::sin(angle)));
        next.gps = step / 25;
        const Bitmap shown = picture;
        ComposeChanges(picture, skin, in, next, regions);
        const Bitmap& whole = Compose(next);
        ASSERT_EQ(FirstDifference(picture, whole), "") << "step " << step;
        ASSERT_EQ(ChangeOutside(regions.regions, shown, whole), "") << "step " << step;
        PixelRect rects[kMaxChangedRects];
        const int32_t count = FindChangedRectsWithin(shown, picture, regions, rects, kMaxChangedRects);
        ASSERT_EQ(ChangeOutside({rects, rects + count}, shown, whole), "") << "step " << step << ", presented";
        in = next;
    }
}

// With two neighbouring colours alike, a step leaves most of the body as it was: the frame is compared, and what is
// presented is what the whole comparison finds, the head and the tail.
TEST_F(ComposeFrameTest, AStepOfASnakeWithNeighbouringColoursAlikeIsCompared) {
    SkinAssets oneColour = SyntheticSkin();
    std::fill(std::begin(oneColour.colors), std::end(oneColour.colors), kSnakeColors[2]);
    FrameInputs before = Play();
    for (size_t i = 0; i < before.points.size(); ++i) {
        before.points[i] = {30, 100 + 5 * static_cast<int32_t>(i)};  // down the field, so that head and tail are apart
    }
    FrameInputs after = before;
    StepSnake(after, 0, -5);
    ComposeFrame(frame, oneColour, before);
    const Bitmap shown = frame;
    ChangedRegions regions;
    ComposeChanges(frame, oneColour, before, after, regions);
    std::vector<PixelRect> rects(kMaxChangedRects);
    rects.resize(static_cast<size_t>(FindChangedRectsWithin(shown, frame, regions, rects.data(), kMaxChangedRects)));
    std::vector<PixelRect> wholeComparison(kMaxChangedRects);
    wholeComparison.resize(
        static_cast<size_t>(FindChangedRects(shown, frame, wholeComparison.data(), kMaxChangedRects)));
    EXPECT_EQ(rects, wholeComparison);
    EXPECT_EQ(rects.size(), 2u);  // the head's rows and the tail's
}
