// Headless skin folders, as the test names them, files read by their names in UTF-8 as a Linux system names them,
// diagnostics kept for the test, and the process exit, which the test catches.
#include <string>
#include <vector>

#include "platform/common/cp1251.h"
#include "platform/headless/backend.h"
#include "platform/headless/headless.h"
#include "platform/common/utf8_files.h"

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
    return ReadWholeUtf8File(cp1251::ToUtf8(gameName), mostBytes, bytes);
}

void PlatformWriteDiagnostic(const char* text) {
    diagnostics.emplace_back(text);
}

const char* PlatformChosenSkinHint() {
    return nullptr;
}

void PlatformExitProcess(int32_t code) {
    throw HeadlessExit{code};
}
