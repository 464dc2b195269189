// The per-frame rules: eating, dying, entering the high-score table; and the start of a new game.
#pragma once

#include <cstdint>

// What the rules need from the shell. Tests install their own.
struct RulesHooks {
    // Asks for a name for the high-score table. `name` arrives holding the last name entered and receives the
    // answer (at most size - 1 bytes and a NUL). Returns false when the player cancels.
    bool (*askPlayerName)(char* name, int size);
    // Called once a run has entered the table, so the shell can save it at once.
    void (*highScoresChanged)();
};

void SetRulesHooks(const RulesHooks& hooks);

// The name entered when the player cancels the name dialog.
extern const char kAnonymousName[];

// The score of the running or last run: the points grown beyond the starting length.
int32_t CurrentScore();

// Once per frame, after the snake has moved.
void UpdateRules();

// A fresh snake in Playing with the settings' style, from any state.
void NewGame();

// Puts an entry at index, moving the entries below it down one place; the last entry drops out.
void InsertHighScore(int index, const char* name, int32_t score);
