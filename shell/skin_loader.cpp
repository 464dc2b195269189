// Loading a skin by name, from the current folder or the platform's skin folders, insisting on a loadable file.
#include "shell/skin_loader.h"

#include <string>
#include <utility>

#include "core/game_state.h"
#include "platform/platform.h"
#include "render/skin.h"
#include "shell/back_buffer.h"
#include "shell/dialogs.h"
#include "shell/error_box.h"

namespace {

constexpr int32_t kMostSkinFolders = 8;

constexpr char kSkinErrorText[] =
    "Не могу загрузить библиотеку ресурсов\n"
    "Проверьте наличие файла в текущем каталоге.\n"
    "\n"
    "Проверьте правильность указания имени файла.";

bool NamesAFolder(const std::string& name) {
    return name.find_first_of("/\\") != std::string::npos;
}

// The name as given first (relative to the current folder, or absolute); a bare file name also in each of the
// platform's skin folders, best first.
bool ReadSkin(const std::string& name, SkinAssets* skin) {
    std::string problem;
    if (ReadSkinFile(name, skin, &problem)) {
        return true;
    }
    if (name.empty() || NamesAFolder(name)) {
        return false;
    }
    const char* folders[kMostSkinFolders];
    const int32_t folderCount = PlatformSkinFolders(folders, kMostSkinFolders);
    for (int32_t i = 0; i < folderCount && i < kMostSkinFolders; ++i) {
        if (ReadSkinFile(folders[i] + name, skin, &problem)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void LoadSkin(const char* fileName) {
    SkinAssets loaded;
    std::string name = fileName;
    while (!ReadSkin(name, &loaded)) {
        ShowErrorBox(false, kSkinErrorText);
        PlatformRunDialog(kSettingsDialog, false, SettingsDlgProc);
        name = settings.skinFile;
    }
    // Only a skin read whole replaces the one in use.
    skinAssets = std::move(loaded);
    ForgetPresentedFrame();
}
