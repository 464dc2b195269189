// The settings store in the registry: the user's own key, read from the old machine-wide key until it exists,
// with the registry's rules for taking the bytes of a value of any type into a number or a text.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "platform/win32/backend.h"

namespace {

constexpr char kKeyPath[] = "SOFTWARE\\Kestrova\\Tavrik";
// A save is written here first, beside the user's key, and copied over that key only once it is whole.
constexpr char kNewKeyPath[] = "SOFTWARE\\Kestrova\\Tavrik.new";
constexpr int32_t kNumberSize = 4;  // a REG_DWORD's

// Where a table may already be, best first. The user's key is the only one written: a normal user may not
// write under HKEY_LOCAL_MACHINE. Older versions wrote there as a 32-bit program, so their values lie in the
// 32-bit view, or in the user's virtual store when the system redirected the write.
struct StoreLocation {
    HKEY root;
    const char* path;
    REGSAM view;
};
const StoreLocation kReadLocations[] = {
    {HKEY_CURRENT_USER, kKeyPath, 0},
    {HKEY_CURRENT_USER, R"(Software\Classes\VirtualStore\MACHINE\SOFTWARE\WOW6432Node\Kestrova\Tavrik)", 0},
    {HKEY_LOCAL_MACHINE, kKeyPath, KEY_WOW64_32KEY},
    {HKEY_LOCAL_MACHINE, kKeyPath, KEY_WOW64_64KEY},
};

HKEY readKey = nullptr;
HKEY writeKey = nullptr;
bool writeFailed = false;

bool IsTextType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// Texts are kept as UTF-16 in the registry; reading them wide and converting to Windows-1251 gives the game's
// bytes whatever the system's ANSI code page is, for a text stored in a number's place too. One character is one
// byte in that code page, so a text fits `size` bytes exactly when it fits `size` wide characters. Data of other
// types is taken byte for byte. Returns the byte count, or -1 when the value is missing or larger than `size`.
int32_t ReadValueBytes(const char* name, char* data, int32_t size) {
    if (readKey == nullptr || size <= 0) {
        return -1;
    }
    const std::wstring wideName = win32::WideFrom1251(name);
    std::vector<wchar_t> wide(static_cast<size_t>(size) + 1, L'\0');
    DWORD type = 0;
    DWORD bytes = static_cast<DWORD>(size) * sizeof(wchar_t);
    if (RegQueryValueExW(readKey, wideName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(wide.data()), &bytes) !=
        ERROR_SUCCESS) {
        return -1;
    }
    if (!IsTextType(type)) {
        if (bytes > static_cast<DWORD>(size)) {
            return -1;
        }
        std::memcpy(data, wide.data(), bytes);
        return static_cast<int32_t>(bytes);
    }
    const int32_t characters = static_cast<int32_t>(bytes / sizeof(wchar_t));
    const int converted = WideCharToMultiByte(1251, 0, wide.data(), characters, data, size, "?", nullptr);
    return converted > 0 || characters == 0 ? converted : -1;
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

// The registry has no write of many values at once; the copy only repeats writes that have just succeeded, with
// the same names, types and data.
bool CopyIntoUserKey(HKEY source) {
    HKEY target = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &target,
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const bool copied = RegCopyTreeA(source, nullptr, target) == ERROR_SUCCESS;
    return RegCloseKey(target) == ERROR_SUCCESS && copied;
}

}  // namespace

bool PlatformOpenStoreForReading() {
    for (const StoreLocation& location : kReadLocations) {
        if (RegOpenKeyExA(location.root, location.path, 0, KEY_READ | location.view, &readKey) == ERROR_SUCCESS) {
            return true;
        }
    }
    readKey = nullptr;
    return false;
}

// The stored type, not the field's, decides how the data is read. Shorter data replaces only the number's low
// bytes, as the little-endian number it was read into leaves them.
bool PlatformReadStoreNumber(const char* name, int32_t* number) {
    unsigned char data[kNumberSize];
    const int32_t length = ReadValueBytes(name, reinterpret_cast<char*>(data), kNumberSize);
    if (length < 0) {
        return false;
    }
    auto value = static_cast<uint32_t>(*number);
    for (int32_t i = 0; i < length; ++i) {
        const uint32_t shift = 8u * static_cast<uint32_t>(i);
        value = (value & ~(0xFFu << shift)) | (static_cast<uint32_t>(data[i]) << shift);
    }
    *number = static_cast<int32_t>(value);
    return true;
}

// A text ends at its first NUL or at the end of the data, stored with a NUL or not, and keeps room for a NUL of its
// own.
bool PlatformReadStoreText(const char* name, char* text, int32_t size) {
    std::vector<char> data(static_cast<size_t>(std::max(size, 1)));
    const int32_t length = ReadValueBytes(name, data.data(), size);
    if (length < 0) {
        return false;
    }
    const size_t kept = strnlen(data.data(), static_cast<size_t>(std::min(length, size - 1)));
    std::memcpy(text, data.data(), kept);
    text[kept] = '\0';
    return true;
}

void PlatformCloseStore() {
    if (readKey != nullptr) {
        RegCloseKey(readKey);
        readKey = nullptr;
    }
}

// The values go into a fresh key of their own, so a write that fails halfway leaves the user's key as it was.
bool PlatformBeginStoreWrite() {
    RegDeleteTreeA(HKEY_CURRENT_USER, kNewKeyPath);  // left by a save that was cut short
    writeFailed = RegCreateKeyExA(HKEY_CURRENT_USER, kNewKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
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

bool PlatformCommitStoreWrite() {
    if (writeKey == nullptr) {
        return false;
    }
    const bool saved = !writeFailed && CopyIntoUserKey(writeKey);
    RegCloseKey(writeKey);
    writeKey = nullptr;
    RegDeleteTreeA(HKEY_CURRENT_USER, kNewKeyPath);
    return saved;
}
