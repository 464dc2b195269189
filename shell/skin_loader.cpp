// Loading a skin by name, from the current folder or the platform's skin folders, insisting on a loadable file and
// saying why each refused one was refused.
#include "shell/skin_loader.h"

#include <string>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "platform/platform.h"
#include "render/skin.h"
#include "render/skin_format.h"
#include "shell/back_buffer.h"
#include "shell/cp1251.h"
#include "shell/dialogs.h"
#include "shell/error_box.h"
#include "shell/shutdown.h"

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

// As the Windows loader does, a file name without an extension means a .dll.
std::string WithExtension(const std::string& name) {
    const size_t fileName = name.find_last_of("/\\") + 1;  // 0 when there is no folder
    if (name.size() == fileName || name.find('.', fileName) != std::string::npos) {
        return name;
    }
    return name + ".dll";
}

// One file, read by the platform and checked by the skin reader.
bool ReadSkinAt(const std::string& path, SkinAssets* skin, std::string* problem, SkinFault* fault) {
    std::vector<uint8_t> bytes;
    switch (PlatformReadWholeFile(path.c_str(), kMostSkinFileBytes, &bytes)) {
        case FileRead::Ok:
            return ReadSkinData(bytes.data(), bytes.size(), skin, problem, fault);
        case FileRead::Missing:
            *fault = SkinFault{SkinFaultKind::NoFile, ""};
            *problem = "no such file";
            return false;
        case FileRead::Unreadable:
            *fault = SkinFault{SkinFaultKind::Unreadable, ""};
            *problem = "cannot be read";
            return false;
        case FileRead::TooLarge:
            *fault = SkinFault{SkinFaultKind::NotASkin, ""};
            *problem = "too large to be a skin";
            return false;
    }
    return false;
}

// The name as given first (relative to the current folder, or absolute); a bare file name also in each of the
// platform's skin folders, best first. Of several refusals the first file found tells why, not a folder without it.
bool ReadSkin(const std::string& name, SkinAssets* skin, std::string* problem, SkinFault* fault) {
    if (ReadSkinAt(name, skin, problem, fault)) {
        return true;
    }
    if (name.empty() || NamesAFolder(name)) {
        return false;
    }
    const char* folders[kMostSkinFolders];
    const int32_t folderCount = PlatformSkinFolders(folders, kMostSkinFolders);
    for (int32_t i = 0; i < folderCount && i < kMostSkinFolders && fault->kind == SkinFaultKind::NoFile; ++i) {
        if (ReadSkinAt(folders[i] + name, skin, problem, fault)) {
            return true;
        }
    }
    return false;
}

// One short line in the interface's language.
std::string ReasonText(const SkinFault& fault) {
    switch (fault.kind) {
        case SkinFaultKind::NoFile:
            return "Причина: файл не найден.";
        case SkinFaultKind::Unreadable:
            return "Причина: файл не удаётся прочитать.";
        case SkinFaultKind::NotASkin:
            return "Причина: файл не является библиотекой ресурсов.";
        case SkinFaultKind::PictureMissing:
            return "Причина: в файле нет картинки " + fault.part + ".";
        case SkinFaultKind::PictureDamaged:
            return "Причина: картинка " + fault.part + " повреждена.";
        case SkinFaultKind::ColorsMissing:
            return "Причина: в файле нет таблицы цветов.";
        case SkinFaultKind::ColorsDamaged:
            return "Причина: таблица цветов повреждена.";
    }
    return std::string();
}

std::string InGameCodePage(const std::string& utf8) {
    std::string text(utf8.size() + 1, '\0');
    Utf8ToCp1251(utf8.c_str(), text.data(), static_cast<int>(text.size()));
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

// The error box says why in Russian; standard error says the same, with the file (already in the game's code page)
// and the reader's details.
void ReportRefusal(const std::string& name, const SkinFault& fault, const std::string& problem) {
    const std::string reason = ReasonText(fault);
    // Written before the box, which waits for the player.
    const std::string line = "tavrik: " + name + InGameCodePage(": " + reason + " (" + problem + ")");
    PlatformWriteDiagnostic(line.c_str());
    ShowErrorBox(false, (std::string(kSkinErrorText) + "\n\n" + reason).c_str());
}

}  // namespace

void LoadSkin(const char* fileName) {
    SkinAssets loaded;
    std::string name = WithExtension(fileName);
    std::string problem;
    SkinFault fault;
    while (!ReadSkin(name, &loaded, &problem, &fault)) {
        ReportRefusal(name, fault, problem);
        ExitIfQuitRequested();
        PlatformRunDialog(kSettingsDialog, false, SettingsDlgProc);
        ExitIfQuitRequested();
        name = WithExtension(settings.skinFile);
    }
    // Only a skin read whole replaces the one in use.
    skinAssets = std::move(loaded);
    ForgetPresentedFrame();
}
