// Eating, crashing and the high-score table.
#include "core/rules.h"

#include "core/food.h"
#include "core/game_state.h"
#include "core/snake.h"

const char kAnonymousName[] = "ANONIMOUS";

namespace {

constexpr int32_t kStartingLength = 11;  // the first point plus the ten grown at the start

RulesHooks rulesHooks = {nullptr, nullptr};

// The run that has earned a place in the table while it waits for its name; place -1 when none waits.
struct WaitingRun {
    int place;
    int32_t score;
};
constexpr WaitingRun kNoRunWaits = {-1, 0};
WaitingRun waitingRun = kNoRunWaits;

}  // namespace

int FindTablePlace(const HighScores& table, int32_t score) {
    for (int i = 0; i < kHighScoreCount; ++i) {
        if (table.scores[i] < score) {
            return i;
        }
    }
    return -1;
}

void NameTheRun(const char* name) {
    if (waitingRun.place < 0) {
        return;
    }
    CopyText(settings.lastName, sizeof settings.lastName, name != nullptr ? name : kAnonymousName);
    InsertHighScore(highScores, waitingRun.place, settings.lastName, waitingRun.score);
    waitingRun = kNoRunWaits;
}

void SetRulesHooks(const RulesHooks& hooks) {
    rulesHooks = hooks;
}

int32_t CurrentScore() {
    return snake->count - kStartingLength;
}

void UpdateRules() {
    if (snake->GetState() != Playing) {
        return;
    }
    if (snake->TryEat(food.x, food.y, food.kind)) {
        PlaceFood();
    }
    if (!snake->CheckCrash()) {
        return;
    }

    const int32_t score = CurrentScore();
    const int place = FindTablePlace(highScores, score);
    if (place < 0) {
        return;
    }

    waitingRun = {place, score};
    if (rulesHooks.askPlayerName != nullptr) {
        rulesHooks.askPlayerName(settings.lastName);
    }
    NameTheRun(nullptr);  // a question left unanswered counts as a cancel
    snake->SetState(ScoreTable);
    if (rulesHooks.highScoresChanged != nullptr) {
        rulesHooks.highScoresChanged();
    }
}

void NewGame() {
    *snake = Snake();
    snake->SetStyle(settings.style);
}

void InsertHighScore(HighScores& table, int index, const char* name, int32_t score) {
    for (int k = kHighScoreCount - 2; k >= index; --k) {
        CopyText(table.names[k + 1], kPlayerNameSize, table.names[k]);
        table.scores[k + 1] = table.scores[k];
    }
    CopyText(table.names[index], kPlayerNameSize, name);
    table.scores[index] = score;
}
