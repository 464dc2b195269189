// Where the game's files lie: the executable's folder and the installed data folder; reading a file by the game's
// name for it; the icon; diagnostics; ending the process.
#include <glib/gstdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

// Both end in a separator; computed once, they live as long as the process. They are the file system's bytes.
const std::string& ExecutableFolder() {
    static const std::string folder = ReadExecutableFolder();
    return folder;
}

const std::string& DataFolder() {
    static const std::string folder = ExecutableFolder() + TAVRIK_DATA_DIR "/";
    return folder;
}

// A folder of the game's files as the shell names it: in the game's Windows-1251, where the characters that code
// page lacks (and bytes that are no character) are '?'.
std::string GameFolderName(const std::string& folder) {
    gchar* shown = g_filename_display_name(folder.c_str());
    std::string game(std::strlen(shown) + 1, '\0');  // at most one byte per character
    Cp1251FromUtf8(shown, game.data(), static_cast<int>(game.size()));
    g_free(shown);
    game.resize(std::strlen(game.c_str()));
    return game;
}

const std::string& ExecutableFolderInGameNames() {
    static const std::string folder = GameFolderName(ExecutableFolder());
    return folder;
}

const std::string& DataFolderInGameNames() {
    static const std::string folder = GameFolderName(DataFolder());
    return folder;
}

// The shell names a skin in the executable's folder (or the data folder under it) by joining the folder it was
// handed with the file's name: that folder is opened by its own bytes, so that a game unpacked under any folder
// finds its skins, also one whose name Windows-1251 cannot spell. Other names are the game's Windows-1251
// throughout. Null when the name has no file name on this system.
gchar* SystemFileName(const char* name) {
    const std::string& folder = ExecutableFolderInGameNames();
    if (std::strncmp(name, folder.c_str(), folder.size()) == 0) {
        gchar* rest = g_filename_from_utf8(Utf8From1251(name + folder.size()).c_str(), -1, nullptr, nullptr, nullptr);
        gchar* path = rest != nullptr ? g_strconcat(ExecutableFolder().c_str(), rest, nullptr) : nullptr;
        g_free(rest);
        return path;
    }
    return g_filename_from_utf8(Utf8From1251(name).c_str(), -1, nullptr, nullptr, nullptr);
}

}  // namespace

int32_t PlatformSkinFolders(const char* folders[], int32_t capacity) {
    const std::string* known[] = {&ExecutableFolderInGameNames(), &DataFolderInGameNames()};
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
    gchar* path = SystemFileName(name);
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

const char* PlatformChosenSkinHint() {
    return nullptr;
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
