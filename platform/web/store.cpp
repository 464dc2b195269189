// The settings store: one JSON object in the browser's local storage, written whole by one write at each save.
// The page checks each value's type and reports a missing or damaged one on the console; texts are UTF-8 there.
#include <cstring>
#include <string>

#include "platform/common/cp1251.h"
#include "platform/web/backend.h"

bool PlatformOpenStoreForReading() {
    return tavrik_store_open() != 0;
}

bool PlatformReadStoreNumber(const char* name, int32_t* number) {
    return tavrik_store_read_number(name, number) != 0;
}

bool PlatformReadStoreText(const char* name, std::string* stored) {
    const int utf8Bytes = tavrik_store_text_bytes(name);
    if (utf8Bytes < 0) {
        return false;
    }
    std::string utf8(static_cast<size_t>(utf8Bytes) + 1, '\0');
    tavrik_store_copy_text(name, utf8.data(), static_cast<int>(utf8.size()));
    // Windows-1251 never needs more bytes than UTF-8 for the same text, so this buffer holds all of it.
    std::string converted(utf8.size(), '\0');
    cp1251::FromUtf8(utf8.c_str(), converted.data(), static_cast<int>(converted.size()));
    stored->assign(converted.c_str(), std::strlen(converted.c_str()) + 1);
    return true;
}

void PlatformCloseStore() {}

bool PlatformBeginStoreWrite() {
    tavrik_store_begin();
    return true;
}

void PlatformWriteStoreNumber(const char* name, int32_t number) {
    tavrik_store_write_number(name, number);
}

void PlatformWriteStoreText(const char* name, const char* text) {
    tavrik_store_write_text(name, cp1251::ToUtf8(text).c_str());
}

bool PlatformCommitStoreWrite() {
    return tavrik_store_commit() != 0;
}
