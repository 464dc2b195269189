// Headless skin folders, as the test names them, files read by their names in UTF-8 as a Linux system names them,
// diagnostics kept for the test, and the process exit, which the test catches.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cp1251.h"
#include "platform/headless/backend.h"
#include "platform/headless/headless.h"

namespace {
std::vector<std::string> skinFolders;
std::vector<std::string> diagnostics;
}  // namespace

void ResetHeadlessFiles() {
    skinFolders.clear();
    diagnostics.clear();
}

const std::vector<std::string>& HeadlessDiagnostics() {
    return diagnostics;
}

void HeadlessSetSkinFolders(const std::vector<std::string>& folders) {
    skinFolders = folders;
}

int32_t PlatformSkinFolders(const char* folders[], int32_t capacity) {
    int32_t count = 0;
    for (const std::string& folder : skinFolders) {
        if (count == capacity) {
            break;
        }
        folders[count++] = folder.c_str();
    }
    return count;
}

FileRead PlatformReadWholeFile(const char* gameName, size_t mostBytes, std::vector<uint8_t>* bytes) {
    namespace fs = std::filesystem;
    const std::string name = cp1251::ToUtf8(gameName);
    std::error_code error;
    const fs::file_status status = fs::status(name, error);
    if (!fs::exists(status)) {
        return FileRead::Missing;
    }
    const uintmax_t size = fs::is_regular_file(status) ? fs::file_size(name, error) : 0;
    if (!fs::is_regular_file(status) || error) {
        return FileRead::Unreadable;
    }
    if (size > mostBytes) {
        return FileRead::TooLarge;
    }
    std::ifstream in(name, std::ios::binary);
    bytes->resize(static_cast<size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()))) {
        bytes->clear();
        return FileRead::Unreadable;
    }
    return FileRead::Ok;
}

void PlatformWriteDiagnostic(const char* text) {
    diagnostics.emplace_back(text);
}

void PlatformExitProcess(int32_t code) {
    throw HeadlessExit{code};
}
