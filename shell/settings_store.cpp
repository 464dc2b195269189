// The 26 persisted values as one table, walked in its order both to read the store and to write it.
#include "shell/settings_store.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/rules.h"
#include "platform/game_text.h"
#include "platform/platform.h"
#include "shell/app_handles.h"
#include "shell/window_focus.h"

namespace {

// One value: a number's field, or a text's field with the bytes a load offers for it.
struct StoredValue {
    const char* name;
    int32_t* number;       // null for a text
    char* text;            // null for a number
    int32_t bytesOffered;  // a text that needs more does not fit and is ignored; never more than the field
};

constexpr int32_t kSkinBytesOffered = 30;  // 29 characters and the NUL, as the settings dialog reads it
constexpr int32_t kLargestOffer = kSkinFileSize;

constexpr StoredValue Number(const char* name, int32_t& field) {
    return {name, &field, nullptr, 0};
}

constexpr StoredValue Text(const char* name, char* field, int32_t bytesOffered) {
    return {name, nullptr, field, bytesOffered};
}

// The value names of the table's entries, "Name%1d" and "Score%1d"; the index has one digit.
struct EntryValueNames {
    char name[8];
    char score[8];
};

const EntryValueNames& EntryNames(int entry) {
    static EntryValueNames names[kHighScoreCount];
    std::snprintf(names[entry].name, sizeof names[entry].name, "Name%1d", entry);
    std::snprintf(names[entry].score, sizeof names[entry].score, "Score%1d", entry);
    return names[entry];
}

// One table entry's name and score go as a pair.
void AddTableValues(HighScores& table, std::vector<StoredValue>* values) {
    for (int i = 0; i < kHighScoreCount; ++i) {
        values->push_back(Text(EntryNames(i).name, table.names[i], kPlayerNameSize));
        values->push_back(Number(EntryNames(i).score, table.scores[i]));
    }
}

// The order in which the values are read and written.
std::vector<StoredValue> ListStoredValues() {
    std::vector<StoredValue> values = {Number("Top", settings.windowTop), Number("Left", settings.windowLeft)};
    AddTableValues(highScores, &values);
    values.push_back(Text("Skin", settings.skinFile, kSkinBytesOffered));
    values.push_back(Number("Style", settings.style));
    values.push_back(Number("Speed", settings.frameDelay));
    values.push_back(Text("LastName", settings.lastName, kPlayerNameSize));
    return values;
}

const std::vector<StoredValue>& StoredValues() {
    static const std::vector<StoredValue> values = ListStoredValues();
    return values;
}

// A stored text fits when all the bytes the store holds for it fit the bytes offered; it ends at its first NUL or at
// the end of those bytes, and keeps room for a NUL of its own. One that does not fit leaves the field as it was.
void FitStoredText(const std::string& stored, const StoredValue& value) {
    if (stored.size() > static_cast<size_t>(value.bytesOffered)) {
        return;
    }
    const size_t length = std::min(strnlen(stored.data(), stored.size()), static_cast<size_t>(value.bytesOffered - 1));
    std::memcpy(value.text, stored.data(), length);
    value.text[length] = '\0';
}

void ReadValue(const StoredValue& value) {
    if (value.number != nullptr) {
        PlatformReadStoreNumber(value.name, value.number);
        return;
    }
    std::string stored;
    if (PlatformReadStoreText(value.name, &stored)) {
        FitStoredText(stored, value);
    }
}

void WriteValue(const StoredValue& value) {
    if (value.number != nullptr) {
        PlatformWriteStoreNumber(value.name, *value.number);
        return;
    }
    // Never longer than a load takes back.
    char text[kLargestOffer];
    CopyText(text, value.bytesOffered, value.text);
    PlatformWriteStoreText(value.name, text);
}

// The window's place is where the user last dragged it; before the window exists the loaded place stands.
void TakeWindowPosition() {
    int32_t left = 0;
    int32_t top = 0;
    if (mainWindowCreated && PlatformGetWindowPosition(&left, &top)) {
        settings.windowLeft = left;
        settings.windowTop = top;
    }
}

// The table as the store held it when this copy last read or wrote it: what another copy may have changed since.
HighScores tableAsStored = kInitialHighScores;

// The table another copy may have saved since: read from the store, a value it lacks staying as this copy knew it.
// None when there is no store to read.
std::optional<HighScores> ReadStoredTable() {
    if (!PlatformOpenStoreForReading()) {
        return std::nullopt;
    }
    HighScores stored = tableAsStored;
    std::vector<StoredValue> values;
    AddTableValues(stored, &values);
    for (const StoredValue& value : values) {
        ReadValue(value);
    }
    PlatformCloseStore();
    return stored;
}

bool SameEntry(const HighScores& a, int i, const HighScores& b, int k) {
    return a.scores[i] == b.scores[k] && std::strcmp(a.names[i], b.names[k]) == 0;
}

// The runs this copy entered since it last read or wrote the store: its entries beyond those the store held then,
// matched one for one by name and score, so that two equal runs are two entries. Best first, as they stand.
std::vector<int> OwnNewEntries() {
    bool matched[kHighScoreCount] = {};
    std::vector<int> entries;
    for (int i = 0; i < kHighScoreCount; ++i) {
        int k = 0;
        while (k < kHighScoreCount && (matched[k] || !SameEntry(highScores, i, tableAsStored, k))) {
            ++k;
        }
        if (k < kHighScoreCount) {
            matched[k] = true;
        } else {
            entries.push_back(i);
        }
    }
    return entries;
}

// The ten best of the stored table and this copy's new runs, each run entered once, by the rules' own order: the
// stored entries count as the earlier ones, so a run that ties one goes below it, and this copy's runs keep their
// order among themselves. With no store to read there is nothing to merge.
HighScores MergedTable() {
    const std::optional<HighScores> stored = ReadStoredTable();
    if (!stored) {
        return highScores;
    }
    HighScores merged = *stored;
    for (const int entry : OwnNewEntries()) {
        const int place = FindTablePlace(merged, highScores.scores[entry]);
        if (place >= 0) {
            InsertHighScore(merged, place, highScores.names[entry], highScores.scores[entry]);
        }
    }
    return merged;
}

bool WriteAllValues() {
    if (!PlatformBeginStoreWrite()) {
        return false;
    }
    for (const StoredValue& value : StoredValues()) {
        WriteValue(value);
    }
    return PlatformCommitStoreWrite();
}

}  // namespace

void ResetSettingsStore() {
    tableAsStored = kInitialHighScores;
}

void LoadSettings() {
    if (PlatformOpenStoreForReading()) {
        for (const StoredValue& value : StoredValues()) {
            ReadValue(value);
        }
        PlatformCloseStore();
    }
    tableAsStored = highScores;
}

bool SaveSettings() {
    TakeWindowPosition();
    // Another copy of the game may have saved runs of its own since; the other settings are this save's.
    const HighScores own = highScores;
    highScores = MergedTable();
    if (WriteAllValues()) {
        tableAsStored = highScores;
        return true;
    }
    // Until a save succeeds, the runs not yet stored are told apart from the stored ones by this copy's table.
    highScores = own;
    // Losing the table silently would be worse than interrupting the player once.
    constexpr auto kSaveErrorText = InGameCodePage(u8"Не могу сохранить настройки и таблицу рекордов.");
    const char* const reason = PlatformStoreFailureReason();
    const std::string text =
        std::string(kSaveErrorText.view()) + (reason != nullptr ? "\n\n" + std::string(reason) : "");
    ShowErrorBox(mainWindowCreated, text.c_str());
    return false;
}
