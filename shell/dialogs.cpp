// The name, settings and About dialogs' behaviour: what each shows when it opens and what its buttons change.
#include "shell/dialogs.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "core/game_state.h"
#include "core/rules.h"
#include "core/snake.h"
#include "platform/about_info.h"
#include "shell/app_handles.h"
#include "shell/settings_store.h"
#include "shell/skin_loader.h"

namespace {

// Settings dialog.
constexpr int32_t kSlowestPosition = 0;
constexpr int32_t kFastestPosition = 100;
constexpr int32_t kDelayAtPositionZero = 101;  // the slider shows 101 - frameDelay
constexpr int32_t kSkinNameRead = 30;          // 29 characters and the NUL

// The name the name dialog opens with.
const char* nameShownFirst = "";

int32_t RadioForStyle(int32_t style) {
    if (style == VeryDrunk) {
        return kVeryDrunkRadio;
    }
    if (style == Drunk) {
        return kDrunkRadio;
    }
    return kNormalRadio;
}

// The three radios as a 3-bit number; only one checked radio names a style, anything else keeps the old one.
int32_t StyleFromRadios(PlatformDialog* dialog, int32_t style) {
    const int bits = (PlatformIsButtonChecked(dialog, kVeryDrunkRadio) ? 4 : 0) +
                     (PlatformIsButtonChecked(dialog, kDrunkRadio) ? 2 : 0) +
                     (PlatformIsButtonChecked(dialog, kNormalRadio) ? 1 : 0);
    switch (bits) {
        case 1:
            return Normal;
        case 2:
            return Drunk;
        case 4:
            return VeryDrunk;
        default:
            return style;
    }
}

void InitSettingsDialog(PlatformDialog* dialog) {
    PlatformCheckRadioButton(dialog, kNormalRadio, kVeryDrunkRadio, RadioForStyle(settings.style));
    // A stored delay outside what the slider can show puts it at the nearer end, while the label tells the
    // stored number as it is (in 64 bits, so no stored value can overflow it).
    const int64_t speed = int64_t{kDelayAtPositionZero} - settings.frameDelay;
    PlatformSetSliderRange(dialog, kSpeedSlider, kSlowestPosition, kFastestPosition);
    PlatformSetSliderPosition(dialog, kSpeedSlider,
                              static_cast<int32_t>(std::clamp<int64_t>(speed, kSlowestPosition, kFastestPosition)));
    char label[24];
    std::snprintf(label, sizeof label, "%" PRId64, speed);
    PlatformSetControlText(dialog, kSpeedLabel, label);
    PlatformSetControlText(dialog, kSkinEdit, settings.skinFile);
    PlatformSetControlFocus(dialog, kIdOk);
}

void AcceptSettings(PlatformDialog* dialog) {
    settings.style = StyleFromRadios(dialog, settings.style);
    if (snake != nullptr) {
        snake->SetStyle(settings.style);
    }
    settings.frameDelay = kDelayAtPositionZero - PlatformGetSliderPosition(dialog, kSpeedSlider);
    showInfo = PlatformIsButtonChecked(dialog, kShowInfoCheckBox);
    PlatformGetControlText(dialog, kSkinEdit, settings.skinFile, kSkinNameRead);
    // At start-up the skin loader that opened this dialog loads the name itself.
    if (mainWindow != nullptr) {
        LoadSkin(settings.skinFile);
    }
}

// A run that enters the table is saved at once, so a later crash cannot lose it.
void SaveHighScores() {
    SaveSettings();
}

}  // namespace

void NameDlgProc(PlatformDialog* dialog, DialogMessage message, int32_t controlId) {
    if (message == DialogMessage::Init) {
        PlatformSetControlText(dialog, kNameEdit, nameShownFirst);
        PlatformSetControlFocus(dialog, kNameEdit);
    } else if (controlId == kIdOk || (controlId == kIdCancel && PlatformQuitRequested())) {
        // A logout closes the dialog as a Cancel; the run still enters the table under the name typed so far.
        char name[kPlayerNameSize];
        PlatformGetControlText(dialog, kNameEdit, name, kPlayerNameSize);
        NameTheRun(name);
        PlatformEndDialog(dialog);
    } else if (controlId == kIdCancel) {
        NameTheRun(nullptr);
        PlatformEndDialog(dialog);
    }
}

void AskPlayerName(const char* lastName) {
    nameShownFirst = lastName;
    PlatformRunDialog(kNameDialog, true, NameDlgProc);
}

void InstallRulesHooks() {
    SetRulesHooks({AskPlayerName, SaveHighScores});
}

void SettingsDlgProc(PlatformDialog* dialog, DialogMessage message, int32_t controlId) {
    if (message == DialogMessage::Init) {
        InitSettingsDialog(dialog);
    } else if (controlId == kIdOk) {
        AcceptSettings(dialog);
        PlatformEndDialog(dialog);
    } else if (controlId == kIdCancel) {
        PlatformEndDialog(dialog);
    }
}

void AboutDlgProc(PlatformDialog* dialog, DialogMessage message, int32_t controlId) {
    if (message != DialogMessage::Command) {
        return;
    }
    if (controlId == kIdOk) {
        PlatformEndDialog(dialog);
    } else if (controlId == kEmailLink) {
        PlatformOpenLink((std::string("mailto:") + kAboutEmail).c_str());
    } else if (controlId == kWebPageLink) {
        PlatformOpenLink(kAboutWebPage);
    }
}
