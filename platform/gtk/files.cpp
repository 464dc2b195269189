// Where the game's files lie: the executable's folder and the installed data folder; the icon; ending the process.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/gtk/backend.h"

namespace {

std::string ReadExecutableFolder() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) {
        return "./";
    }
    const std::string executable(path, static_cast<size_t>(length));
    return executable.substr(0, executable.rfind('/') + 1);
}

// Both end in a separator; computed once, they live as long as the process.
const std::string& ExecutableFolder() {
    static const std::string folder = ReadExecutableFolder();
    return folder;
}

const std::string& DataFolder() {
    static const std::string folder = ExecutableFolder() + TAVRIK_DATA_DIR "/";
    return folder;
}

}  // namespace

int32_t PlatformSkinFolders(const char* folders[], int32_t capacity) {
    const std::string* known[] = {&ExecutableFolder(), &DataFolder()};
    int32_t count = 0;
    for (const std::string* folder : known) {
        if (count < capacity) {
            folders[count++] = folder->c_str();
        }
    }
    return count;
}

GdkPixbuf* LoadGameIcon() {
    // Beside the executable in the build tree; in the icon theme's folder once installed.
    static const std::string iconFolder = ExecutableFolder() + TAVRIK_ICON_DIR "/";
    for (const std::string* folder : {&ExecutableFolder(), &DataFolder(), &iconFolder}) {
        const std::string path = *folder + "tavrik.png";
        if (GdkPixbuf* icon = gdk_pixbuf_new_from_file(path.c_str(), nullptr)) {
            return icon;
        }
    }
    return nullptr;
}

void PlatformExitProcess(int32_t code) {
    std::exit(code);
}
