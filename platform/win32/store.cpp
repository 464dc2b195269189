// The settings store in the registry: the user's own key, read from the old machine-wide key until it exists.
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "platform/win32/backend.h"

namespace {

constexpr char kKeyPath[] = "SOFTWARE\\Kestrova\\Tavrik";
// A save is written here first, beside the user's key, and copied over that key only once it is whole.
constexpr char kNewKeyPath[] = "SOFTWARE\\Kestrova\\Tavrik.new";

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
// types is taken byte for byte.
int32_t ReadValue(const char* name, char* data, int32_t size) {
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

// The stored type, not the field's, decides how the data is read.
int32_t PlatformReadStoreValue(const char* name, StoreType /*field type*/, void* data, int32_t size) {
    if (readKey == nullptr || size <= 0) {
        return -1;
    }
    return ReadValue(name, static_cast<char*>(data), size);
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

void PlatformWriteStoreValue(const char* name, StoreType type, const void* data, int32_t size) {
    if (writeKey == nullptr) {
        writeFailed = true;
        return;
    }
    const bool written = type == StoreType::Text
                             ? WriteText(name, static_cast<const char*>(data), size)
                             : RegSetValueExA(writeKey, name, 0, REG_DWORD, static_cast<const BYTE*>(data),
                                              static_cast<DWORD>(size)) == ERROR_SUCCESS;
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
