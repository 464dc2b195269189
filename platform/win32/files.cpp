// The folder the skins are looked for in, reading a file by the game's name for it, diagnostics, and ending the
// process.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/platform.h"
#include "platform/win32/backend.h"

namespace {

// Past this no Windows path can go.
constexpr size_t kLongestPath = 32768;

// The folder of the executable, ending in a separator: as Windows names it, and in the game's Windows-1251, where
// the characters that code page lacks are '?', which no Windows file name holds.
struct ExecutableFolder {
    std::wstring wide;
    std::string game;
};

std::wstring ExecutableName() {
    std::wstring name(MAX_PATH, L'\0');
    while (name.size() <= kLongestPath) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            break;
        }
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.resize(name.size() * 2);  // the name was cut short to the buffer
    }
    return std::wstring();
}

ExecutableFolder ReadExecutableFolder() {
    const std::wstring name = ExecutableName();
    const size_t lastSeparator = name.rfind(L'\\');
    if (lastSeparator == std::wstring::npos) {
        return {};
    }
    std::wstring wide = name.substr(0, lastSeparator + 1);
    // At most one byte per UTF-16 unit.
    std::string game(wide.size() + 1, '\0');
    win32::Cp1251FromWide(wide.c_str(), game.data(), static_cast<int>(game.size()));
    game.resize(std::strlen(game.c_str()));
    return {std::move(wide), std::move(game)};
}

// Computed once; the shell keeps the folder's name for as long as the process runs.
const ExecutableFolder& TheExecutableFolder() {
    static const ExecutableFolder folder = ReadExecutableFolder();
    return folder;
}

// The shell names a skin in the executable's folder by joining the folder it was handed with the file's name; that
// folder is opened by its wide name, so that a game installed under any folder finds its skins whatever the system's
// ANSI code page is. Other names are the game's Windows-1251 throughout.
std::wstring WideFileName(const char* name) {
    const ExecutableFolder& folder = TheExecutableFolder();
    if (!folder.game.empty() && std::strncmp(name, folder.game.c_str(), folder.game.size()) == 0) {
        return folder.wide + win32::WideFrom1251(name + folder.game.size());
    }
    return win32::WideFrom1251(name);
}

}  // namespace

int32_t PlatformSkinFolders(const char* folders[], int32_t capacity) {
    const ExecutableFolder& folder = TheExecutableFolder();
    if (capacity < 1 || folder.game.empty()) {
        return 0;
    }
    folders[0] = folder.game.c_str();
    return 1;
}

FileRead PlatformReadWholeFile(const char* name, size_t mostBytes, std::vector<uint8_t>* bytes) {
    // The wide call opens any name the game's Windows-1251 can hold, whatever the system's ANSI code page.
    HANDLE file = CreateFileW(WideFileName(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const bool missing =
            error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME;
        return missing ? FileRead::Missing : FileRead::Unreadable;
    }
    FileRead result = FileRead::Ok;
    LARGE_INTEGER size{};
    DWORD read = 0;
    if (!GetFileSizeEx(file, &size)) {
        result = FileRead::Unreadable;
    } else if (static_cast<uint64_t>(size.QuadPart) > mostBytes) {
        result = FileRead::TooLarge;
    } else {
        bytes->resize(static_cast<size_t>(size.QuadPart));
        const DWORD wanted = static_cast<DWORD>(bytes->size());
        if (!ReadFile(file, bytes->data(), wanted, &read, nullptr) || read != wanted) {
            bytes->clear();
            result = FileRead::Unreadable;
        }
    }
    CloseHandle(file);
    return result;
}

void PlatformWriteDiagnostic(const char* text) {
    const std::wstring wide = win32::WideFrom1251(text);
    // This first call only measures; the -1 makes the count include the NUL. If it fails, the
    // one-byte string prints as an empty line.
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(length > 0 ? length : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, utf8.data(), length, nullptr, nullptr);
    std::fprintf(stderr, "%s\n", utf8.c_str());
}

const char* PlatformChosenSkinHint() {
    return nullptr;
}

void PlatformExitProcess(int32_t code) {
    // Static destructors and atexit handlers run, but the destructors of the callers' local
    // objects do not.
    std::exit(code);
}
