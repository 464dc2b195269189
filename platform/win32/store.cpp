// The settings store in the registry: the user's own key, read from the old machine-wide key until it exists,
// with the registry's rules for taking the bytes of a value of any type into a number or a text.
//
// A save writes its values into a key of its own beside the user's, Tavrik.new, and marks that key whole with one
// more value: that write is the commit, and from then on the marked key is the store the game reads. Its values are
// then copied into the user's key, the mark is taken off and the key deleted. A kill at any moment leaves the old
// store or the new one whole for the game, and its next save first finishes the copy of a marked key or deletes an
// unmarked one. Until then a tool reading the user's key itself sees the old store whole, or, after a kill during
// the copy, some values old and the others new.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/win32/backend.h"

namespace {

constexpr wchar_t kKeyPath[] = L"SOFTWARE\\Kestrova\\Tavrik";
constexpr wchar_t kNewKeyPath[] = L"SOFTWARE\\Kestrova\\Tavrik.new";
// The value that marks the new key whole; no stored value has its name.
constexpr wchar_t kWholeMark[] = L"Whole";
constexpr int32_t kNumberSize = 4;  // a REG_DWORD's

// Where a table may already be, best first. The user's key is the only one written: a normal user may not
// write under HKEY_LOCAL_MACHINE. Older versions wrote there as a 32-bit program, so their values lie in the
// 32-bit view, or in the user's virtual store when the system redirected the write.
struct StoreLocation {
    HKEY root;
    const wchar_t* path;
    REGSAM view;
};
const StoreLocation kReadLocations[] = {
    {HKEY_CURRENT_USER, kKeyPath, 0},
    {HKEY_CURRENT_USER, LR"(Software\Classes\VirtualStore\MACHINE\SOFTWARE\WOW6432Node\Kestrova\Tavrik)", 0},
    {HKEY_LOCAL_MACHINE, kKeyPath, KEY_WOW64_32KEY},
    {HKEY_LOCAL_MACHINE, kKeyPath, KEY_WOW64_64KEY},
};

HKEY readKey = nullptr;
HKEY writeKey = nullptr;
bool writeFailed = false;

bool IsTextType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// The value's data as the game reads it, whatever its size. Texts are kept as UTF-16 in the registry; reading them
// wide and converting to Windows-1251 gives the game's bytes whatever the system's ANSI code page is, for a text
// stored in a number's place too, one byte per character (an odd last byte, half a character, is dropped). Data of
// other types is taken byte for byte. False when the value is missing or cannot be read.
bool ReadValueData(const char* name, std::string* data) {
    if (readKey == nullptr) {
        return false;
    }
    const std::wstring wideName = win32::WideFrom1251(name);
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(readKey, wideName.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) {
        return false;
    }
    std::vector<wchar_t> wide(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(readKey, wideName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(wide.data()), &bytes) !=
        ERROR_SUCCESS) {
        return false;
    }
    if (!IsTextType(type)) {
        data->assign(reinterpret_cast<const char*>(wide.data()), bytes);
        return true;
    }
    const int characters = static_cast<int>(bytes / sizeof(wchar_t));
    data->assign(static_cast<size_t>(characters), '\0');
    return characters == 0 ||
           WideCharToMultiByte(1251, 0, wide.data(), characters, data->data(), characters, "?", nullptr) > 0;
}

bool WriteText(const char* name, const char* text, int32_t size) {
    std::vector<wchar_t> wide(static_cast<size_t>(size) + 1, L'\0');
    const int characters = size > 0 ? MultiByteToWideChar(1251, 0, text, size, wide.data(), size) : 0;
    if (size > 0 && characters == 0) {
        return false;
    }
    return RegSetValueExW(writeKey, win32::WideFrom1251(name).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(wide.data()),
                          static_cast<DWORD>(characters) * sizeof(wchar_t)) == ERROR_SUCCESS;
}

bool DeleteKey(const wchar_t* path) {
    const LSTATUS deleted = RegDeleteTreeW(HKEY_CURRENT_USER, path);
    return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND;
}

// The new key, when it is marked whole; null otherwise.
HKEY OpenWholeNewKey(REGSAM access) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kNewKeyPath, 0, access, &key) != ERROR_SUCCESS) {
        return nullptr;
    }
    if (RegQueryValueExW(key, kWholeMark, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
        RegCloseKey(key);
        return nullptr;
    }
    return key;
}

// Writes each of the whole new key's values into the user's key, with the same name, type and data: a copy cut
// short is done again whole.
bool CopyIntoUserKey(HKEY source) {
    DWORD longestName = 0;
    DWORD longestData = 0;
    HKEY target = nullptr;
    if (RegQueryInfoKeyW(source, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longestName,
                         &longestData, nullptr, nullptr) != ERROR_SUCCESS ||
        RegCreateKeyExW(HKEY_CURRENT_USER, kKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &target,
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    std::vector<wchar_t> name(longestName + 1);
    std::vector<BYTE> data(std::max<DWORD>(longestData, 1));
    bool copied = true;
    for (DWORD index = 0; copied; ++index) {
        auto nameLength = static_cast<DWORD>(name.size());
        auto dataSize = static_cast<DWORD>(data.size());
        DWORD type = 0;
        const LSTATUS found =
            RegEnumValueW(source, index, name.data(), &nameLength, nullptr, &type, data.data(), &dataSize);
        if (found == ERROR_NO_MORE_ITEMS) {
            break;
        }
        copied = found == ERROR_SUCCESS &&
                 (std::wcscmp(name.data(), kWholeMark) == 0 ||
                  RegSetValueExW(target, name.data(), 0, type, data.data(), dataSize) == ERROR_SUCCESS);
    }
    return RegCloseKey(target) == ERROR_SUCCESS && copied;
}

// A whole new key is copied into the user's key, then unmarked before it is deleted, so that what is left of it
// is never taken for a whole store.
bool FinishSave(HKEY wholeNewKey) {
    const bool finished = CopyIntoUserKey(wholeNewKey) && RegDeleteValueW(wholeNewKey, kWholeMark) == ERROR_SUCCESS;
    RegCloseKey(wholeNewKey);
    return finished && DeleteKey(kNewKeyPath);
}

}  // namespace

bool PlatformOpenStoreForReading() {
    readKey = OpenWholeNewKey(KEY_READ);  // a save cut short after its commit
    if (readKey != nullptr) {
        return true;
    }
    for (const StoreLocation& location : kReadLocations) {
        if (RegOpenKeyExW(location.root, location.path, 0, KEY_READ | location.view, &readKey) == ERROR_SUCCESS) {
            return true;
        }
    }
    readKey = nullptr;
    return false;
}

// The stored type, not the field's, decides how the data is read. Shorter data replaces only the number's low
// bytes, as the little-endian number it was read into leaves them.
bool PlatformReadStoreNumber(const char* name, int32_t* number) {
    std::string data;
    if (!ReadValueData(name, &data) || data.size() > static_cast<size_t>(kNumberSize)) {
        return false;
    }
    auto value = static_cast<uint32_t>(*number);
    for (size_t i = 0; i < data.size(); ++i) {
        const uint32_t shift = 8u * static_cast<uint32_t>(i);
        value = (value & ~(0xFFu << shift)) | (static_cast<uint32_t>(static_cast<unsigned char>(data[i])) << shift);
    }
    *number = static_cast<int32_t>(value);
    return true;
}

bool PlatformReadStoreText(const char* name, std::string* stored) {
    return ReadValueData(name, stored);
}

void PlatformCloseStore() {
    if (readKey != nullptr) {
        RegCloseKey(readKey);
        readKey = nullptr;
    }
}

// The values go into a fresh key of their own, so a write that fails halfway leaves the store as it was. A save cut
// short before may have left a whole new key to finish, or one half written.
bool PlatformBeginStoreWrite() {
    HKEY cutShort = OpenWholeNewKey(KEY_READ | KEY_WRITE);
    writeFailed = (cutShort != nullptr && !FinishSave(cutShort)) || !DeleteKey(kNewKeyPath) ||
                  RegCreateKeyExW(HKEY_CURRENT_USER, kNewKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_READ | KEY_WRITE, nullptr, &writeKey, nullptr) != ERROR_SUCCESS;
    if (writeFailed) {
        writeKey = nullptr;
    }
    return !writeFailed;
}

void PlatformWriteStoreNumber(const char* name, int32_t number) {
    const auto data = static_cast<DWORD>(number);
    const bool written =
        writeKey != nullptr && RegSetValueExA(writeKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                                              sizeof(data)) == ERROR_SUCCESS;
    writeFailed = writeFailed || !written;
}

// Stored with its NUL, as REG_SZ values are.
void PlatformWriteStoreText(const char* name, const char* text) {
    const bool written = writeKey != nullptr && WriteText(name, text, static_cast<int32_t>(std::strlen(text) + 1));
    writeFailed = writeFailed || !written;
}

// The mark makes the new store whole at once. Bringing the user's key up to it may fail or be cut short without
// losing it: the marked key is the store read until then, and the next save finishes the copy.
bool PlatformCommitStoreWrite() {
    if (writeKey == nullptr) {
        return false;
    }
    const DWORD whole = 1;
    const bool saved =
        !writeFailed && RegSetValueExW(writeKey, kWholeMark, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&whole),
                                       sizeof(whole)) == ERROR_SUCCESS;
    if (saved) {
        FinishSave(writeKey);
    } else {
        RegCloseKey(writeKey);
        DeleteKey(kNewKeyPath);
    }
    writeKey = nullptr;
    return saved;
}

const char* PlatformStoreFailureReason() {
    return nullptr;
}
