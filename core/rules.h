// The per-frame rules: eating, dying, entering the high-score table; and the start of a new game.
#pragma once

#include <cstdint>

struct HighScores;

// What the rules need from the shell. Tests install their own.
struct RulesHooks {
    // Asks for a name for the run that has just earned its place in the table, showing `lastName`, the last name
    // entered. The answer goes to NameTheRun as soon as it is given, not once this returns: the session's end saves
    // the game and ends it at once, which may be while the dialog is still closing. A run given no answer enters as
    // one cancelled.
    void (*askPlayerName)(const char* lastName);
    // Called once a run has entered the table, so the shell can save it at once.
    void (*highScoresChanged)();
};

void SetRulesHooks(const RulesHooks& hooks);

// The name entered when the player cancels the name dialog.
extern const char kAnonymousName[];

// The answer to the name question: the run waiting for a name enters the table under `name` (cut to the table's 15
// bytes), which becomes the last name; null when the player cancels, which enters it as kAnonymousName. Only the
// first answer counts; with no run waiting nothing changes.
void NameTheRun(const char* name);

// The score of the running or last run: the points grown beyond the starting length.
int32_t CurrentScore();

// Once per frame, after the snake has moved.
void UpdateRules();

// A fresh snake in Playing with the settings' style, from any state.
void NewGame();

// The place a run of `score` takes in `table`: above the first entry it beats, so a tie goes below the entry it
// ties; -1 when it beats none.
int FindTablePlace(const HighScores& table, int32_t score);

// Puts an entry at index, moving the entries below it down one place; the last entry drops out.
void InsertHighScore(HighScores& table, int index, const char* name, int32_t score);
