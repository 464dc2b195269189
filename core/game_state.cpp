// Initial values of the process-wide records.
#include "core/game_state.h"

#include "core/snake.h"

// Holds the process-wide records, which start from the same constants ResetGameState copies back,
// so a reset matches a fresh start.
constexpr Settings kInitialSettings = {Drunk, 30, "skin.dll", "", 0, 0};
// Scores must stay in descending order, because FindTablePlace stops at the first lower one: 200
// passes the equal entry and takes index 4.
constexpr HighScores kInitialHighScores = {
    {"Kestrova", "Kestrova", "Kestrova", "Kestrova", "Kestrova", "Kestrova", "Kestrova", "Kestrova", "Kestrova",
     "Kestrova"},
    {260, 240, 220, 200, 190, 170, 150, 140, 120, 100},
};

Settings settings = kInitialSettings;
HighScores highScores = kInitialHighScores;
Food food = {0, 0, 0};
FpsCounter fpsCounter = {0, 0, 0};
int32_t mouseX = 0;
int32_t mouseY = 0;
bool showInfo = false;
int32_t savedState = ScoreTable;
Snake* snake = nullptr;

void ResetGameState() {
    settings = kInitialSettings;
    highScores = kInitialHighScores;
    food = {0, 0, 0};
    fpsCounter = {0, 0, 0};
    mouseX = 0;
    mouseY = 0;
    showInfo = false;
    savedState = ScoreTable;
    // Deleting null does nothing, so a reset also works before a snake exists; clearing the
    // pointer keeps a second reset from freeing it twice.
    delete snake;
    snake = nullptr;
}

void CopyText(char* target, int targetSize, const char* source) {
    if (targetSize <= 0) {
        return;
    }
    int i = 0;
    // Stopping at targetSize - 1 leaves room for the NUL: a 16-byte name takes at most 15
    // characters.
    for (; i < targetSize - 1 && source[i] != '\0'; ++i) {
        target[i] = source[i];
    }
    target[i] = '\0';
}
