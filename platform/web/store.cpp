// The settings store: one JSON object in the browser's local storage, written whole by one write at each save.
// The page checks each value's type and reports a missing or damaged one on the console; texts are UTF-8 there.
#include <cstring>
#include <string>

#include "platform/common/cp1251.h"
#include "platform/game_text.h"
#include "platform/web/backend.h"

namespace {

constexpr auto kStorageFullReason = InGameCodePage(
    u8"Причина: хранилище браузера для этого сайта переполнено.\n"
    u8"Освободите место: удалите данные других сайтов в настройках браузера. Игра попробует сохранить снова, "
    u8"когда вы выйдете из неё.");
constexpr auto kStorageRefusedReason = InGameCodePage(
    u8"Причина: браузер не разрешает этой странице хранить данные.\n"
    u8"Разрешите сайту сохранять данные (файлы cookie и данные сайтов) в настройках браузера; иначе настройки и "
    u8"рекорды пропадут, когда вы закроете вкладку.");

StoreCommit lastCommit = StoreCommit::Saved;

}  // namespace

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
    lastCommit = static_cast<StoreCommit>(tavrik_store_commit());
    return lastCommit == StoreCommit::Saved;
}

const char* PlatformStoreFailureReason() {
    switch (lastCommit) {
        case StoreCommit::Full:
            return kStorageFullReason.c_str();
        case StoreCommit::Refused:
            return kStorageRefusedReason.c_str();
        case StoreCommit::Saved:
            break;
    }
    return nullptr;
}
