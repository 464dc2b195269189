// The browser's files: the default skin fetched beside the page, the skins the player handed over (kept in the
// browser's database between visits), both in the program's in-memory file system; diagnostics; the page's end.
#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/common/cp1251.h"
#include "platform/common/utf8_files.h"
#include "platform/game_text.h"
#include "platform/web/backend.h"

const char kGameFolder[] = "/game/";
const char kPlayerSkinFolder[] = "/skins/";

namespace {

constexpr char kDefaultSkin[] = "skin.dll";  // the one the page fetches into the game's folder

constexpr auto kChosenSkinHint =
    InGameCodePage(u8"Проверьте выбранный файл: выберите другой или одну из оболочек, сохранённых в этом браузере.");

// Whether the skin loader would take the file; the browser's files are all in memory already, whatever their size.
bool IsLoadableFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    return ReadWholeUtf8File(path, SIZE_MAX, &bytes) == FileRead::Ok && IsLoadableSkinFile(bytes);
}

// The files of the player's folder, by name.
std::vector<std::string> PlayerSkinFiles() {
    std::vector<std::string> names;
    DIR* folder = opendir(kPlayerSkinFolder);
    if (folder == nullptr) {
        return names;
    }
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_type == DT_REG) {
            names.emplace_back(entry->d_name);
        }
    }
    closedir(folder);
    std::sort(names.begin(), names.end());
    return names;
}

std::string ChosenSkinUtf8Name() {
    std::string utf8(static_cast<size_t>(tavrik_chosen_skin_name_bytes()) + 1, '\0');
    tavrik_chosen_skin_copy_name(utf8.data(), static_cast<int>(utf8.size()));
    utf8.resize(utf8.find('\0'));
    return utf8;
}

std::vector<uint8_t> ChosenSkinBytes() {
    std::vector<uint8_t> bytes(static_cast<size_t>(tavrik_chosen_skin_size()));
    tavrik_chosen_skin_copy(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

std::string ChosenSkinName() {
    // The name as the settings will hold it: a character the game's code page lacks becomes '?' in the file's
    // name too, so the name typed back finds it.
    return cp1251::FromUtf8(ChosenSkinUtf8Name());
}

void KeepChosenSkin(const std::string& name) {
    const std::string utf8Name = cp1251::ToUtf8(name.c_str());
    const std::vector<uint8_t> bytes = ChosenSkinBytes();
    // Even a refused file is put where the loader looks, so that OK refuses it with its own reason.
    if (!WriteWholeFile(kPlayerSkinFolder + utf8Name, bytes)) {
        std::fprintf(stderr, "tavrik: %s: cannot be kept for this visit\n", utf8Name.c_str());
    }
    if (IsLoadableSkinFile(bytes)) {
        tavrik_page_keep_skin(utf8Name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    }
}

std::vector<OfferedSkin> OfferedSkins() {
    std::vector<OfferedSkin> offered;
    bool defaultHidden = false;  // a player's file of the default's name comes first for the loader
    for (const std::string& name : PlayerSkinFiles()) {
        if (IsLoadableFile(kPlayerSkinFolder + name)) {
            offered.push_back({name, false});
            defaultHidden = defaultHidden || name == kDefaultSkin;
        }
    }
    if (!defaultHidden && IsLoadableFile(std::string(kGameFolder) + kDefaultSkin)) {
        offered.insert(offered.begin(), {kDefaultSkin, true});
    }
    return offered;
}

const char* PlatformChosenSkinHint() {
    return kChosenSkinHint.c_str();
}

int32_t PlatformSkinFolders(const char* folders[], int32_t capacity) {
    if (capacity <= 0) {
        return 0;
    }
    folders[0] = kGameFolder;
    return 1;
}

FileRead PlatformReadWholeFile(const char* name, size_t mostBytes, std::vector<uint8_t>* bytes) {
    return ReadWholeUtf8File(cp1251::ToUtf8(name), mostBytes, bytes);
}

// Standard error is the page's console.
void PlatformWriteDiagnostic(const char* text) {
    std::fprintf(stderr, "%s\n", cp1251::ToUtf8(text).c_str());
}

void PlatformExitProcess(int32_t) {
    tavrik_page_end();
    std::abort();  // never reached: the page's end does not return
}
