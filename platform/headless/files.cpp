// Headless skin folders, as the test names them, and the process exit, which the test catches.
#include <string>
#include <vector>

#include "platform/headless/backend.h"
#include "platform/headless/headless.h"

namespace {
std::vector<std::string> skinFolders;
}  // namespace

void ResetHeadlessFiles() {
    skinFolders.clear();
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

void PlatformExitProcess(int32_t code) {
    throw HeadlessExit{code};
}
