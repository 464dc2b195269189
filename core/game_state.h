// The process-wide records of the game: settings, the high-score table, food, the FPS counter, the pointer and the
// snake.
#pragma once

#include <cstdint>

enum GameState : int32_t {
    Playing = 0,     // the snake moves and the rules run
    ScoreTable = 1,  // the high-score table is shown
    Dead = 2,        // the game-over picture is shown
    Paused = 3,      // the window has lost the focus; the table is shown
};

// The value the sway counter restarts from; the counter drops by two per tick, so a cycle lasts style / 2 ticks.
enum GameStyle : int32_t {
    Normal = 0,
    VeryDrunk = 10,
    Drunk = 12,
};

constexpr int kSkinFileSize = 32;    // room for 29 characters and the NUL, as the settings dialog reads it
constexpr int kPlayerNameSize = 16;  // 15 characters and the NUL
constexpr int kHighScoreCount = 10;

struct Settings {
    int32_t style;
    int32_t frameDelay;  // milliseconds; compared as unsigned by the frame loop
    char skinFile[kSkinFileSize];
    char lastName[kPlayerNameSize];
    int32_t windowLeft;
    int32_t windowTop;
};

// Best first.
struct HighScores {
    char names[kHighScoreCount][kPlayerNameSize];
    int32_t scores[kHighScoreCount];
};

struct Food {
    int32_t x;  // centre of the picture, client pixels
    int32_t y;
    int32_t kind;  // 0-9: picture and growth
};

struct FpsCounter {
    uint32_t frameCount;  // frames since the last reset
    uint32_t fpsStart;    // tick count at the last reset, minus one, so the divisor is never 0
    int32_t gps;          // the figure shown as "GPS %d"
};

class Snake;

extern Settings settings;
extern HighScores highScores;
extern const Settings kInitialSettings;      // the settings of a first run
extern const HighScores kInitialHighScores;  // the table of a first run
extern Food food;
extern FpsCounter fpsCounter;
extern int32_t mouseX;  // last pointer position over the window, client pixels
extern int32_t mouseY;
extern bool showInfo;       // draw the "GPS" and "Len" lines during play; never persisted
extern int32_t savedState;  // the state to return to when the window regains the focus
extern Snake* snake;        // null until start-up allocates it

// Puts every record above back to its initial value and frees the snake. The game never needs this; tests call
// it between cases so that each starts from a fresh process's state.
void ResetGameState();

// Bounded copy into a fixed buffer that always keeps a terminating NUL.
void CopyText(char* target, int targetSize, const char* source);
