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
#include "shell/dialogs.h"
#include "platform/game_text.h"
#include "shell/shutdown.h"
#include "shell/window_focus.h"

namespace {

constexpr int32_t kMostSkinFolders = 8;

// The error box's lines; the second is the system's where the player hands over files instead of naming them.
constexpr auto kSkinErrorHead = InGameCodePage(u8"Не могу загрузить библиотеку ресурсов");
constexpr auto kCurrentFolderHint = InGameCodePage(u8"Проверьте наличие файла в текущем каталоге.");
constexpr auto kSkinNameHint = InGameCodePage(u8"Проверьте правильность указания имени файла.");

// The name of the skin loaded last; before any, the first run's.
std::string skinInUse = kInitialSettings.skinFile;

// The reasons, one short line each in the interface's language. A picture's name goes between the parts of its
// sentences; it is one of the layout's ASCII resource names, the same in either code page.
constexpr auto kNoFileReason = InGameCodePage(u8"Причина: файл не найден.");
constexpr auto kUnreadableReason = InGameCodePage(u8"Причина: файл не удаётся прочитать.");
constexpr auto kNotASkinReason = InGameCodePage(u8"Причина: файл не является библиотекой ресурсов.");
constexpr auto kPictureMissingReason = InGameCodePage(u8"Причина: в файле нет картинки ");
constexpr auto kPictureDamagedReason = InGameCodePage(u8"Причина: картинка ");
constexpr auto kPictureDamagedEnd = InGameCodePage(u8" повреждена.");
constexpr auto kColorsMissingReason = InGameCodePage(u8"Причина: в файле нет таблицы цветов.");
constexpr auto kColorsDamagedReason = InGameCodePage(u8"Причина: таблица цветов повреждена.");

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

std::string ReasonText(const SkinFault& fault) {
    switch (fault.kind) {
        case SkinFaultKind::NoFile:
            return std::string(kNoFileReason.view());
        case SkinFaultKind::Unreadable:
            return std::string(kUnreadableReason.view());
        case SkinFaultKind::NotASkin:
            return std::string(kNotASkinReason.view());
        case SkinFaultKind::PictureMissing:
            return std::string(kPictureMissingReason.view()) + fault.part + ".";
        case SkinFaultKind::PictureDamaged:
            return std::string(kPictureDamagedReason.view()) + fault.part + std::string(kPictureDamagedEnd.view());
        case SkinFaultKind::ColorsMissing:
            return std::string(kColorsMissingReason.view());
        case SkinFaultKind::ColorsDamaged:
            return std::string(kColorsDamagedReason.view());
    }
    return std::string();
}

// The error box says why in Russian; standard error says the same, with the file (already in the game's code page)
// and the reader's details, which are plain English.
void ReportRefusal(const std::string& name, const SkinFault& fault, const std::string& problem) {
    const std::string reason = ReasonText(fault);
    // Written before the box, which waits for the player.
    const std::string line = "tavrik: " + name + ": " + reason + " (" + problem + ")";
    PlatformWriteDiagnostic(line.c_str());
    const char* const chosenSkinHint = PlatformChosenSkinHint();
    const std::string text = std::string(kSkinErrorHead.view()) + "\n" +
                             (chosenSkinHint != nullptr ? chosenSkinHint : kCurrentFolderHint.c_str()) + "\n\n" +
                             std::string(kSkinNameHint.view()) + "\n\n" + reason;
    ShowErrorBox(false, text.c_str());
}

// Leaving inside the loop saves the name the player gave last, which a desktop player may yet put right in its
// folder. Where the player hands over files that do not outlive the game, the next start could only refuse it
// again, with nothing on the page behind the loop: the skin in use is kept instead.
void ExitIfQuitInTheLoop() {
    if (PlatformQuitRequested() && PlatformChosenSkinHint() != nullptr) {
        CopyText(settings.skinFile, kSkinFileSize, skinInUse.c_str());
    }
    ExitIfQuitRequested();
}

}  // namespace

bool IsLoadableSkinFile(const std::vector<uint8_t>& bytes) {
    SkinAssets skin;
    std::string problem;
    return bytes.size() <= kMostSkinFileBytes && ReadSkinData(bytes.data(), bytes.size(), &skin, &problem);
}

void LoadSkin(const char* fileName) {
    SkinAssets loaded;
    std::string name = WithExtension(fileName);
    std::string problem;
    SkinFault fault;
    while (!ReadSkin(name, &loaded, &problem, &fault)) {
        ReportRefusal(name, fault, problem);
        ExitIfQuitInTheLoop();
        RunSettingsDialog(false);
        ExitIfQuitInTheLoop();
        name = WithExtension(settings.skinFile);
    }
    skinInUse = settings.skinFile;
    // Only a skin read whole replaces the one in use.
    skinAssets = std::move(loaded);
    FollowSkinSize();
    ForgetPresentedFrame();
}
