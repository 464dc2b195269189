// The 26 persisted values as one table, walked in its order both to read the store and to write it.
#include "shell/settings_store.h"

#include <cstdint>

#include "core/game_state.h"
#include "platform/platform.h"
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

// The order in which the values are read and written; one table entry's name and score go as a pair.
const StoredValue kStoredValues[] = {
    Number("Top", settings.windowTop),
    Number("Left", settings.windowLeft),
    Text("Name0", highScores.names[0], kPlayerNameSize),
    Number("Score0", highScores.scores[0]),
    Text("Name1", highScores.names[1], kPlayerNameSize),
    Number("Score1", highScores.scores[1]),
    Text("Name2", highScores.names[2], kPlayerNameSize),
    Number("Score2", highScores.scores[2]),
    Text("Name3", highScores.names[3], kPlayerNameSize),
    Number("Score3", highScores.scores[3]),
    Text("Name4", highScores.names[4], kPlayerNameSize),
    Number("Score4", highScores.scores[4]),
    Text("Name5", highScores.names[5], kPlayerNameSize),
    Number("Score5", highScores.scores[5]),
    Text("Name6", highScores.names[6], kPlayerNameSize),
    Number("Score6", highScores.scores[6]),
    Text("Name7", highScores.names[7], kPlayerNameSize),
    Number("Score7", highScores.scores[7]),
    Text("Name8", highScores.names[8], kPlayerNameSize),
    Number("Score8", highScores.scores[8]),
    Text("Name9", highScores.names[9], kPlayerNameSize),
    Number("Score9", highScores.scores[9]),
    Text("Skin", settings.skinFile, kSkinBytesOffered),
    Number("Style", settings.style),
    Number("Speed", settings.frameDelay),
    Text("LastName", settings.lastName, kPlayerNameSize),
};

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
    while (n < length && n < value.bytesOffered - 1 && data[n] != '\0') ++n;
    for (int32_t i = 0; i < n; ++i) text[i] = static_cast<char>(data[i]);
    text[n] = '\0';
}

void ReadValue(const StoredValue& value) {
    unsigned char scratch[kLargestOffer];
    const int32_t length = PlatformReadStoreValue(value.name, value.type, scratch, value.bytesOffered);
    if (length < 0 || length > value.bytesOffered) return;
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
        for (int32_t i = 0; i < kNumberSize; ++i) data[i] = static_cast<unsigned char>(number >> (8 * i));
        PlatformWriteStoreValue(value.name, value.type, data, kNumberSize);
        return;
    }
    // Strings go with their NUL, and never longer than a load takes back.
    const char* text = static_cast<const char*>(value.field);
    int32_t length = 0;
    while (length < value.bytesOffered - 1 && text[length] != '\0') ++length;
    char data[kLargestOffer];
    for (int32_t i = 0; i < length; ++i) data[i] = text[i];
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
    if (!PlatformBeginStoreWrite()) return false;
    for (const StoredValue& value : kStoredValues) WriteValue(value);
    return PlatformCommitStoreWrite();
}

}  // namespace

void LoadSettings() {
    if (!PlatformOpenStoreForReading()) return;
    for (const StoredValue& value : kStoredValues) ReadValue(value);
    PlatformCloseStore();
}

bool SaveSettings() {
    TakeWindowPosition();
    if (WriteAllValues()) return true;
    // Losing the table silently would be worse than interrupting the player once.
    ShowErrorBox(mainWindow != nullptr, "Не могу сохранить настройки и таблицу рекордов.");
    return false;
}
