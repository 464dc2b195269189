// The settings store: a GLib key file in the user's configuration folder, one key per value in group [Tavrik]:
// a number is a whole decimal text, a text is kept in UTF-8.
#include <glib/gstdio.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/gtk/backend.h"

namespace {

constexpr const char* kGroup = "Tavrik";

GKeyFile* readFile = nullptr;
GKeyFile* writeFile = nullptr;
// A store that exists but cannot be read is kept aside before a save replaces it, so nothing of it is lost.
bool keepUnreadableStore = false;

std::string StoreFolder() {
    return std::string(g_get_user_config_dir()) + "/tavrik";
}
std::string StorePath() {
    return StoreFolder() + "/settings.ini";
}

bool ParseKeyFile(const std::string& path, GKeyFile* keyFile) {
    if (!g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR)) {
        return false;
    }
    gchar* contents = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr)) {
        return false;
    }
    // A text that is not UTF-8 spoils only its own value (its read fails), not the whole store.
    const bool parsed = g_key_file_load_from_data(keyFile, contents, length, G_KEY_FILE_NONE, nullptr);
    g_free(contents);
    return parsed;
}

// The whole text must be one signed 32-bit decimal number.
bool ParseNumber(const char* text, int32_t* number) {
    if (*text == '\0') {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) {
        return false;
    }
    *number = static_cast<int32_t>(value);
    return true;
}

// Keeps an unreadable store beside the new one; false when it could not be moved aside.
bool MoveUnreadableStoreAside() {
    if (!keepUnreadableStore) {
        return true;
    }
    const std::string path = StorePath();
    if (g_rename(path.c_str(), (path + ".corrupt").c_str()) != 0 && errno != ENOENT) {
        return false;
    }
    keepUnreadableStore = false;
    return true;
}

// A save cut short (the process killed while writing) leaves GLib's temporary "settings.ini.XXXXXX" behind; the
// next save clears them, so the folder does not fill up with them crash after crash.
bool IsUnfinishedSave(const std::string& name) {
    const std::string prefix = "settings.ini.";
    constexpr size_t kTemporarySuffix = 6;
    if (name.size() != prefix.size() + kTemporarySuffix || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return g_ascii_isalnum(c); });
}

void RemoveUnfinishedSaves() {
    GDir* folder = g_dir_open(StoreFolder().c_str(), 0, nullptr);
    if (folder == nullptr) {
        return;
    }
    while (const gchar* name = g_dir_read_name(folder)) {
        if (IsUnfinishedSave(name)) {
            g_remove((StoreFolder() + "/" + name).c_str());
        }
    }
    g_dir_close(folder);
}

}  // namespace

bool PlatformOpenStoreForReading() {
    const std::string path = StorePath();
    if (!g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) {
        return false;
    }
    readFile = g_key_file_new();
    if (ParseKeyFile(path, readFile)) {
        return true;
    }
    g_key_file_free(readFile);
    readFile = nullptr;
    keepUnreadableStore = true;
    return false;
}

bool PlatformReadStoreNumber(const char* name, int32_t* number) {
    if (readFile == nullptr) {
        return false;
    }
    gchar* text = g_key_file_get_value(readFile, kGroup, name, nullptr);
    const bool valid = text != nullptr && ParseNumber(text, number);
    g_free(text);
    return valid;
}

bool PlatformReadStoreText(const char* name, std::string* stored) {
    gchar* utf8 = readFile != nullptr ? g_key_file_get_string(readFile, kGroup, name, nullptr) : nullptr;
    if (utf8 == nullptr) {
        return false;
    }
    // Windows-1251 never needs more bytes than UTF-8 for the same text, so this buffer holds all of it.
    std::string converted(std::strlen(utf8) + 1, '\0');
    Cp1251FromUtf8(utf8, converted.data(), static_cast<int>(converted.size()));
    g_free(utf8);
    stored->assign(converted.c_str(), std::strlen(converted.c_str()) + 1);
    return true;
}

void PlatformCloseStore() {
    if (readFile != nullptr) {
        g_key_file_free(readFile);
    }
    readFile = nullptr;
}

bool PlatformBeginStoreWrite() {
    if (writeFile != nullptr) {
        g_key_file_free(writeFile);
    }
    writeFile = g_key_file_new();
    return true;
}

void PlatformWriteStoreNumber(const char* name, int32_t number) {
    if (writeFile != nullptr) {
        g_key_file_set_integer(writeFile, kGroup, name, number);
    }
}

void PlatformWriteStoreText(const char* name, const char* text) {
    if (writeFile != nullptr) {
        g_key_file_set_string(writeFile, kGroup, name, Utf8From1251(text).c_str());
    }
}

bool PlatformCommitStoreWrite() {
    if (writeFile == nullptr) {
        return false;
    }
    gsize length = 0;
    gchar* contents = g_key_file_to_data(writeFile, &length, nullptr);
    g_key_file_free(writeFile);
    writeFile = nullptr;
    // The new file replaces the old one in one rename, so a failed save leaves the old store whole.
    RemoveUnfinishedSaves();
    const bool saved = g_mkdir_with_parents(StoreFolder().c_str(), 0700) == 0 && MoveUnreadableStoreAside() &&
                       g_file_set_contents(StorePath().c_str(), contents, static_cast<gssize>(length), nullptr);
    g_free(contents);
    return saved;
}

const char* PlatformStoreFailureReason() {
    return nullptr;
}
