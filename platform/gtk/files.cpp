// Where the game's files lie: the executable's folder and the installed data folder; reading a file by the game's
// name for it; the icon; diagnostics; ending the process.
#include <glib/gstdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

FileRead PlatformReadWholeFile(const char* name, size_t mostBytes, std::vector<uint8_t>* bytes) {
    // The game keeps the name in Windows-1251; the file system's names are GLib's file name encoding.
    gchar* path = g_filename_from_utf8(Utf8From1251(name).c_str(), -1, nullptr, nullptr, nullptr);
    if (path == nullptr) {
        return FileRead::Missing;
    }
    FileRead result = FileRead::Ok;
    GStatBuf status;
    gchar* contents = nullptr;
    gsize length = 0;
    if (g_stat(path, &status) != 0) {
        result = errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Unreadable;
    } else if (S_ISREG(status.st_mode) && static_cast<uint64_t>(status.st_size) > mostBytes) {
        result = FileRead::TooLarge;
    } else if (!S_ISREG(status.st_mode) || !g_file_get_contents(path, &contents, &length, nullptr)) {
        result = FileRead::Unreadable;
    } else {
        bytes->assign(contents, contents + length);
    }
    g_free(contents);
    g_free(path);
    return result;
}

void PlatformWriteDiagnostic(const char* text) {
    g_printerr("%s\n", Utf8From1251(text).c_str());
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
