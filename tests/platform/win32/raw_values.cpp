// Stores values under a key of HKEY_CURRENT_USER with exactly the type and bytes given:
//     raw_values SUBKEY NAME TYPE HEX [NAME TYPE HEX]...
// TYPE is the registry type's number, HEX two digits a byte. regedit and reg cannot do this: they end data of a
// string type with a NUL of their own.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> BytesOf(const char* hex) {
    std::vector<BYTE> bytes;
    for (; hex[0] != '\0' && hex[1] != '\0'; hex += 2) {
        bytes.push_back(static_cast<BYTE>(std::strtoul(std::string(hex, 2).c_str(), nullptr, 16)));
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || (argc - 2) % 3 != 0) {
        std::puts("raw_values SUBKEY NAME TYPE HEX [NAME TYPE HEX]...");
        return 2;
    }
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, argv[1], 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        std::printf("%s could not be created\n", argv[1]);
        return 1;
    }
    for (int i = 2; i < argc; i += 3) {
        // The wide call, since the narrow one converts the data of string types.
        const std::string name = argv[i];
        const std::wstring wideName(name.begin(), name.end());
        std::vector<BYTE> data = BytesOf(argv[i + 2]);
        const DWORD size = static_cast<DWORD>(data.size());
        // A string whose count leaves out a NUL that follows it gets that NUL added, so none follows.
        data.insert(data.end(), {'*', '*'});
        const DWORD type = static_cast<DWORD>(std::strtoul(argv[i + 1], nullptr, 10));
        if (RegSetValueExW(key, wideName.c_str(), 0, type, data.data(), size) != ERROR_SUCCESS) {
            std::printf("%s could not be set\n", argv[i]);
            return 1;
        }
    }
    RegCloseKey(key);
    return 0;
}
