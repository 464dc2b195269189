// The 26 persisted values as one table, walked in its order both to read the store and to write it.
#include "shell/settings_store.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/game_state.h"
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

// The order in which the values are read and written; one table entry's name and score go as a pair.
std::vector<StoredValue> ListStoredValues() {
    static EntryValueNames entryNames[kHighScoreCount];
    std::vector<StoredValue> values = {Number("Top", settings.windowTop), Number("Left", settings.windowLeft)};
    for (int i = 0; i < kHighScoreCount; ++i) {
        std::snprintf(entryNames[i].name, sizeof entryNames[i].name, "Name%1d", i);
        std::snprintf(entryNames[i].score, sizeof entryNames[i].score, "Score%1d", i);
        values.push_back(Text(entryNames[i].name, highScores.names[i], kPlayerNameSize));
        values.push_back(Number(entryNames[i].score, highScores.scores[i]));
    }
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

void LoadSettings() {
    if (!PlatformOpenStoreForReading()) {
        return;
    }
    for (const StoredValue& value : StoredValues()) {
        ReadValue(value);
    }
    PlatformCloseStore();
}

bool SaveSettings() {
    TakeWindowPosition();
    if (WriteAllValues()) {
        return true;
    }
    // Losing the table silently would be worse than interrupting the player once.
    constexpr auto kSaveErrorText = InGameCodePage(u8"Не могу сохранить настройки и таблицу рекордов.");
    ShowErrorBox(mainWindowCreated, kSaveErrorText.c_str());
    return false;
}
