// The 26 persisted fields as one comparable record, named as the store names them.
#include "tests/reliability/store_snapshot.h"

#include "core/game_state.h"

// Flattens the global settings and highScores into a map from name to text, numbers in decimal, so
// that two states compare with one ==.
StoreSnapshot SnapshotOfFields() {
    StoreSnapshot snapshot = {
        {"Top", std::to_string(settings.windowTop)},
        {"Left", std::to_string(settings.windowLeft)},
        {"Skin", settings.skinFile},
        {"Style", std::to_string(settings.style)},
        {"Speed", std::to_string(settings.frameDelay)},
        {"LastName", settings.lastName},
    };
    // Two entries a row: ten rows and the six above make the 26.
    for (int i = 0; i < kHighScoreCount; ++i) {
        snapshot["Name" + std::to_string(i)] = highScores.names[i];
        snapshot["Score" + std::to_string(i)] = std::to_string(highScores.scores[i]);
    }
    return snapshot;
}
