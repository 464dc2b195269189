// The 26 persisted fields as one comparable record, named as the store names them.
#include "tests/support/store_snapshot.h"

#include <cstdint>
#include <vector>

#include "core/game_state.h"

StoreSnapshot SnapshotOfFields() {
    // Six single settings and two values for each of ten high-score slots make the 26 fields. A
    // new persisted field has to be added here and in SetFieldsFrom, or the store cases will not
    // notice it.
    StoreSnapshot snapshot = {
        {"Top", std::to_string(settings.windowTop)},
        {"Left", std::to_string(settings.windowLeft)},
        {"Skin", settings.skinFile},
        {"Style", std::to_string(settings.style)},
        {"Speed", std::to_string(settings.frameDelay)},
        {"LastName", settings.lastName},
    };
    for (int i = 0; i < kHighScoreCount; ++i) {
        snapshot["Name" + std::to_string(i)] = highScores.names[i];
        snapshot["Score" + std::to_string(i)] = std::to_string(highScores.scores[i]);
    }
    return snapshot;
}

void SetFieldsFrom(const StoreSnapshot& snapshot) {
    struct NumberField {
        std::string name;
        int32_t* field;
    };
    // The size is that of the whole array, with room for the NUL, and goes to CopyText along with
    // the pointer.
    struct TextField {
        std::string name;
        char* field;
        int size;
    };
    // The lists hold pointers straight into the game's global records, so writing through them
    // changes the game's state.
    std::vector<NumberField> numbers = {{"Top", &settings.windowTop},
                                        {"Left", &settings.windowLeft},
                                        {"Style", &settings.style},
                                        {"Speed", &settings.frameDelay}};
    std::vector<TextField> texts = {{"Skin", settings.skinFile, kSkinFileSize},
                                    {"LastName", settings.lastName, kPlayerNameSize}};
    for (int i = 0; i < kHighScoreCount; ++i) {
        numbers.push_back({"Score" + std::to_string(i), &highScores.scores[i]});
        texts.push_back({"Name" + std::to_string(i), highScores.names[i], kPlayerNameSize});
    }
    for (const NumberField& number : numbers) {
        // A name missing from the snapshot is skipped and the field keeps its value. A number is
        // parsed from decimal text, and one that is not a number throws.
        if (const auto found = snapshot.find(number.name); found != snapshot.end()) {
            *number.field = static_cast<int32_t>(std::stol(found->second));
        }
    }
    for (const TextField& text : texts) {
        if (const auto found = snapshot.find(text.name); found != snapshot.end()) {
            CopyText(text.field, text.size, found->second.c_str());
        }
    }
}
