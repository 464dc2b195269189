// The folder the skins are looked for in, reading a file by the game's name for it, diagnostics, and ending the
// process.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/win32/backend.h"

// Returns how many folders it stored, 0 or 1. The stored pointer leads into a static buffer, so
// the caller must not free it.
int32_t PlatformSkinFolders(const char* folders[], int32_t capacity) {
    static char executableFolder[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, executableFolder, sizeof executableFolder);
    // A length equal to the buffer's size means the path was cut short, so it counts as a failure.
    if (capacity < 1 || length == 0 || length >= sizeof executableFolder) {
        return 0;
    }
    char* lastSeparator = std::strrchr(executableFolder, '\\');
    if (lastSeparator == nullptr) {
        return 0;
    }
    // The cut falls after the separator: C:\Games\a.exe becomes C:\Games\, ready for a file name
    // to be appended.
    lastSeparator[1] = '\0';
    folders[0] = executableFolder;
    return 1;
}

// When the result is Missing or TooLarge, `bytes` keeps its earlier contents; a failed or short
// read empties it.
FileRead PlatformReadWholeFile(const char* name, size_t mostBytes, std::vector<uint8_t>* bytes) {
    // The wide call opens any name the game's Windows-1251 can hold, whatever the system's ANSI code page.
    const std::wstring wideName = win32::WideFrom1251(name);
    HANDLE file = CreateFileW(wideName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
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
        // ReadFile can succeed with fewer bytes than asked, for instance if the file has shrunk
        // since its size was taken.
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

void PlatformExitProcess(int32_t code) {
    // Static destructors and atexit handlers run, but the destructors of the callers' local
    // objects do not.
    std::exit(code);
}
