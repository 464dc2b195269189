// The folder the skins are looked for in, and ending the process.
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "platform/win32/backend.h"

int32_t PlatformSkinFolders(const char* folders[], int32_t capacity) {
    static char executableFolder[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, executableFolder, sizeof executableFolder);
    if (capacity < 1 || length == 0 || length >= sizeof executableFolder) {
        return 0;
    }
    char* lastSeparator = std::strrchr(executableFolder, '\\');
    if (lastSeparator == nullptr) {
        return 0;
    }
    lastSeparator[1] = '\0';
    folders[0] = executableFolder;
    return 1;
}

void PlatformExitProcess(int32_t code) {
    std::exit(code);
}
