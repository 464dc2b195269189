// Creates the keys named on the command line under HKEY_CURRENT_USER as volatile keys, parents first, and keeps
// them until it is ended.
#include <windows.h>

#include <cstdio>

// No lasting key can be made under a volatile one, so a test can make the game's save fail with these. Volatile
// keys last only as long as the wineserver, which stops soon after its last program; so this one stays.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        HKEY key = nullptr;
        const LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, argv[i], 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE,
                                            nullptr, &key, nullptr);
        if (result != ERROR_SUCCESS) {
            std::printf("%s could not be created: error %ld\n", argv[i], static_cast<long>(result));
            return 1;
        }
        RegCloseKey(key);
    }
    Sleep(INFINITE);
    return 0;
}
