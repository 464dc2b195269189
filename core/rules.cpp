// Eating, crashing and the high-score table.
#include "core/rules.h"

#include "core/food.h"
#include "core/game_state.h"
#include "core/snake.h"

const char kAnonymousName[] = "ANONIMOUS";

namespace {

constexpr int32_t kStartingLength = 11;  // the first point plus the ten grown at the start

RulesHooks rulesHooks = {nullptr, nullptr};

// The first entry whose score is strictly below, so a tie goes below the entry it ties; -1 when none is.
int FindTablePlace(int32_t score) {
    for (int i = 0; i < kHighScoreCount; ++i) {
        if (highScores.scores[i] < score) {
            return i;
        }
    }
    return -1;
}

void AskForName() {
    char name[kPlayerNameSize];
    CopyText(name, sizeof name, settings.lastName);
    const bool answered = rulesHooks.askPlayerName != nullptr && rulesHooks.askPlayerName(name, sizeof name);
    CopyText(settings.lastName, sizeof settings.lastName, answered ? name : kAnonymousName);
}

}  // namespace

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
    const int place = FindTablePlace(score);
    if (place < 0) {
        return;
    }

    AskForName();
    InsertHighScore(place, settings.lastName, score);
    snake->SetState(ScoreTable);
    if (rulesHooks.highScoresChanged != nullptr) {
        rulesHooks.highScoresChanged();
    }
}

void NewGame() {
    *snake = Snake();
    snake->SetStyle(settings.style);
}

void InsertHighScore(int index, const char* name, int32_t score) {
    for (int k = kHighScoreCount - 2; k >= index; --k) {
        CopyText(highScores.names[k + 1], kPlayerNameSize, highScores.names[k]);
        highScores.scores[k + 1] = highScores.scores[k];
    }
    CopyText(highScores.names[index], kPlayerNameSize, name);
    highScores.scores[index] = score;
}
