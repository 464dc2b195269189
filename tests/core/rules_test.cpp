// The per-frame rules: meals, crashes, the high-score table and its name entry; and new games.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/food.h"
#include "core/game_state.h"
#include "core/rules.h"
#include "core/snake.h"

namespace {

// What the name dialog answers, and what it was shown.
struct NameDialogScript {
    bool answers = true;  // false: the question is left without an answer, as by a dialog that could not open
    bool answerOk = true;
    std::string answer;
    std::vector<std::string> shown;
    int saves = 0;
};
NameDialogScript script;

void AnswerName(const char* lastName) {
    script.shown.emplace_back(lastName);
    if (script.answers) {
        NameTheRun(script.answerOk ? script.answer.c_str() : nullptr);
    }
}

void CountSave() {
    ++script.saves;
}

// Each test starts from the initial state with scripted hooks in place of the name dialog and the
// save, so UpdateRules can run a whole death without a window or a store.
class Rules : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        script = NameDialogScript();
        SetRulesHooks({AnswerName, CountSave});
        snake = new Snake();
        // Far from the crash point at (13, 100), so a run that dies there eats nothing on the way.
        food = {200, 200, 0};
    }
    void TearDown() override { ResetGameState(); }

    // A snake of `length` points whose head is about to hit the left wall.
    static void DieWithLength(int32_t length) {
        // The score is the length less 11, the length a new snake reaches without eating: 111
        // points score 100. Growth still owed is cleared so that the count alone decides.
        snake->count = length;
        snake->grow = 0;
        for (int i = 0; i < length; ++i) {
            snake->points[i] = {13, 100};
        }
        UpdateRules();
    }

    static std::vector<int32_t> Scores() { return {highScores.scores, highScores.scores + kHighScoreCount}; }
};

TEST_F(Rules, ARunThatDoesNotBeatTheLastEntryStaysDead) {
    DieWithLength(111);  // score 100 ties the last entry
    EXPECT_EQ(snake->GetState(), Dead);
    EXPECT_TRUE(script.shown.empty());
    EXPECT_EQ(script.saves, 0);
    EXPECT_EQ(Scores(), (std::vector<int32_t>{260, 240, 220, 200, 190, 170, 150, 140, 120, 100}));
}

TEST_F(Rules, InsertionPlacesAndTies) {
    struct Case {
        int32_t score;
        std::vector<int32_t> table;
        int place;
    };
    const Case cases[] = {
        {101, {260, 240, 220, 200, 190, 170, 150, 140, 120, 101}, 9},
        {250, {260, 250, 240, 220, 200, 190, 170, 150, 140, 120}, 1},
        {240, {260, 240, 240, 220, 200, 190, 170, 150, 140, 120}, 2},  // a tie goes below
        {999, {999, 260, 240, 220, 200, 190, 170, 150, 140, 120}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // Run again by hand for each case, since the fixture does it once per test; otherwise the
        // entry made by one case would shift the table the next one expects.
        SetUp();
        CopyText(highScores.names[0], kPlayerNameSize, "First");
        script.answer = "Vera";
        DieWithLength(c.score + 11);
        EXPECT_EQ(snake->GetState(), ScoreTable);
        EXPECT_EQ(Scores(), c.table);
        EXPECT_STREQ(highScores.names[c.place], "Vera");
        // The old leader's name must move along with its score: it slides to place 1 when the new
        // run takes place 0 and stays at 0 otherwise.
        EXPECT_STREQ(highScores.names[c.place == 0 ? 1 : 0], "First");
        EXPECT_EQ(script.saves, 1);
    }
}

// The name dialog opens on the last name; what it answers enters the run and becomes the last name: an empty OK
// stays empty, Cancel (and a question left without an answer) enters "ANONIMOUS", and a long answer is cut to
// fifteen bytes. The run is saved once whatever the answer.
TEST_F(Rules, TheNameDialogsAnswerEntersTheRunAndBecomesTheLastName) {
    struct Case {
        bool answers;
        bool answerOk;
        const char* answer;
        const char* entered;
    };
    const Case cases[] = {
        {true, true, "", ""},
        {true, false, "", "ANONIMOUS"},
        {false, true, "Vera", "ANONIMOUS"},
        {true, true, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entered);
        SetUp();
        CopyText(settings.lastName, kPlayerNameSize, "Olga");
        script.answers = c.answers;
        script.answerOk = c.answerOk;
        script.answer = c.answer;
        DieWithLength(300);
        EXPECT_EQ(script.shown, std::vector<std::string>{"Olga"});
        EXPECT_STREQ(settings.lastName, c.entered);
        EXPECT_STREQ(highScores.names[0], c.entered);
        EXPECT_EQ(highScores.scores[0], 289);
        EXPECT_EQ(script.saves, 1);
    }
}

TEST_F(Rules, AMealInTheFatalFrameDoesNotRaiseTheScore) {
    snake->count = 300;
    snake->grow = 0;
    for (int i = 0; i < 300; ++i) {
        snake->points[i] = {13, 100};
    }
    food = {20, 100, 9};  // 7 pixels from the head
    SeedRandom(1);
    UpdateRules();
    // A meal adds its kind plus 4 to the growth owed, here 9 + 4. The count is still 300 when the
    // crash is scored, so the table gets 300 - 11 = 289.
    EXPECT_EQ(snake->grow, 13);            // eaten...
    EXPECT_EQ(food.x, 35 + 41 % 209);      // ...and a new item placed before the crash test
    EXPECT_EQ(highScores.scores[0], 289);  // but only the grown points count
}

TEST_F(Rules, NothingHappensOutsidePlaying) {
    for (int32_t state : {ScoreTable, Dead, Paused}) {
        snake->SetState(state);
        // The head is at the wall and on the food at once, so in play this frame would bring both
        // a meal and a crash.
        snake->points[0] = {13, 100};
        food = {13, 100, 3};
        UpdateRules();
        EXPECT_EQ(snake->GetState(), state);
        // New food is placed at x 35 or more, so an x still at 13 shows that nothing was eaten.
        EXPECT_EQ(food.x, 13);
    }
}

TEST_F(Rules, NewGameStartsFreshFromAnyStateWithTheSettingsStyle) {
    // The snake ends up with 10, which is 266 - 256, the low byte of the setting.
    settings.style = 266;
    for (int32_t state : {Playing, ScoreTable, Dead, Paused}) {
        snake->SetState(state);
        snake->count = 57;
        snake->angle = 3.0;
        food = {77, 88, 5};
        NewGame();
        EXPECT_EQ(snake->GetState(), Playing);
        EXPECT_EQ(snake->count, 1);
        EXPECT_DOUBLE_EQ(snake->angle, -0.7854);
        EXPECT_EQ(snake->style, 10);
        EXPECT_EQ(food.x, 77);  // the food stays where it was
        EXPECT_EQ(food.kind, 5);
    }
}

TEST_F(Rules, OnlyMealsRaiseTheScore) {
    NewGame();
    // More ticks than the initial growth needs: the snake goes from 1 point to 11, which is score
    // 0.
    for (int i = 0; i < 20; ++i) {
        snake->Tick();  // the growth a new snake starts with is over
    }
    EXPECT_EQ(CurrentScore(), 0);
    food = {snake->points[0].x, snake->points[0].y, 5};
    UpdateRules();
    // A meal only owes growth, and the ticks turn it into points; the score follows the points, so
    // it is read after they have run.
    for (int i = 0; i < 20; ++i) {
        snake->Tick();
    }
    EXPECT_EQ(CurrentScore(), 9);  // a kind 5 meal has grown the snake by 9 points
}

TEST(GameState, ResetUndoesWhatAGameChanged) {
    ResetGameState();
    const Settings firstSettings = settings;
    const HighScores firstTable = highScores;
    const Food firstFood = food;
    settings.style = 0;
    settings.frameDelay = 5;
    CopyText(settings.skinFile, kSkinFileSize, "other.dll");
    CopyText(settings.lastName, kPlayerNameSize, "Vera");
    settings.windowLeft = 40;
    InsertHighScore(highScores, 0, "Vera", 999);
    food = {77, 88, 5};
    savedState = Dead;
    showInfo = true;
    snake = new Snake();
    ResetGameState();
    EXPECT_EQ(std::memcmp(&settings, &firstSettings, sizeof settings), 0);
    EXPECT_EQ(std::memcmp(&highScores, &firstTable, sizeof highScores), 0);
    EXPECT_EQ(std::memcmp(&food, &firstFood, sizeof food), 0);
    EXPECT_EQ(savedState, ScoreTable);  // a focus gain shows the table again
    EXPECT_FALSE(showInfo);
    EXPECT_EQ(snake, nullptr);
}

}  // namespace
