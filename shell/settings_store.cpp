// The 26 persisted values as one table, walked in its order both to read the store and to write it.
#include "shell/settings_store.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/game_state.h"
#include "platform/platform.h"
#include "shell/app_handles.h"
#include "shell/error_box.h"

namespace {

struct StoredValue {
    const char* name;
    StoreType type;
    void* field;
    int32_t bytesOffered;  // a value whose data is larger does not fit and is ignored; never more than the field
};

constexpr int32_t kNumberSize = 4;
constexpr int32_t kSkinBytesOffered = 30;  // 29 characters and the NUL, as the settings dialog reads it
constexpr int32_t kLargestOffer = kSkinFileSize;

constexpr StoredValue Number(const char* name, int32_t& field) {
    return {name, StoreType::Number, &field, kNumberSize};
}

constexpr StoredValue Text(const char* name, char* field, int32_t bytesOffered) {
    return {name, StoreType::Text, field, bytesOffered};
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

// Short data replaces only the number's low bytes, as a little-endian store would leave them.
void TakeNumber(int32_t* number, const unsigned char* data, int32_t length) {
    uint32_t value = static_cast<uint32_t>(*number);
    for (int32_t i = 0; i < length && i < kNumberSize; ++i) {
        const uint32_t shift = 8u * static_cast<uint32_t>(i);
        value = (value & ~(0xFFu << shift)) | (static_cast<uint32_t>(data[i]) << shift);
    }
    *number = static_cast<int32_t>(value);
}

// The text ends at its first NUL or at the end of the data, and keeps room for a NUL of its own.
void TakeText(const StoredValue& value, const unsigned char* data, int32_t length) {
    char* text = static_cast<char*>(value.field);
    int32_t n = 0;
    while (n < length && n < value.bytesOffered - 1 && data[n] != '\0') {
        ++n;
    }
    for (int32_t i = 0; i < n; ++i) {
        text[i] = static_cast<char>(data[i]);
    }
    text[n] = '\0';
}

void ReadValue(const StoredValue& value) {
    unsigned char scratch[kLargestOffer];
    const int32_t length = PlatformReadStoreValue(value.name, value.type, scratch, value.bytesOffered);
    if (length < 0 || length > value.bytesOffered) {
        return;
    }
    if (value.type == StoreType::Number) {
        TakeNumber(static_cast<int32_t*>(value.field), scratch, length);
    } else {
        TakeText(value, scratch, length);
    }
}

void WriteValue(const StoredValue& value) {
    if (value.type == StoreType::Number) {
        const uint32_t number = static_cast<uint32_t>(*static_cast<const int32_t*>(value.field));
        unsigned char data[kNumberSize];
        for (int32_t i = 0; i < kNumberSize; ++i) {
            data[i] = static_cast<unsigned char>(number >> (8 * i));
        }
        PlatformWriteStoreValue(value.name, value.type, data, kNumberSize);
        return;
    }
    // Strings go with their NUL, and never longer than a load takes back.
    const char* text = static_cast<const char*>(value.field);
    int32_t length = 0;
    while (length < value.bytesOffered - 1 && text[length] != '\0') {
        ++length;
    }
    char data[kLargestOffer];
    for (int32_t i = 0; i < length; ++i) {
        data[i] = text[i];
    }
    data[length] = '\0';
    PlatformWriteStoreValue(value.name, value.type, data, length + 1);
}

// The window's place is where the user last dragged it; before the window exists the loaded place stands.
void TakeWindowPosition() {
    int32_t left = 0;
    int32_t top = 0;
    if (mainWindow != nullptr && PlatformGetWindowPosition(&left, &top)) {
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
    ShowErrorBox(mainWindow != nullptr, "Не могу сохранить настройки и таблицу рекордов.");
    return false;
}
