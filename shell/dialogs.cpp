// The name, settings and About dialogs' behaviour: what each shows when it opens and what its buttons change.
#include "shell/dialogs.h"

#include <algorithm>
#include <string>

#include "core/game_state.h"
#include "core/rules.h"
#include "core/snake.h"
#include "platform/about_info.h"
#include "platform/dialog_values.h"
#include "shell/app_handles.h"
#include "shell/settings_store.h"
#include "shell/skin_loader.h"
#include "shell/window_focus.h"

namespace {

// Settings dialog.
constexpr int32_t kDelayAtPositionZero = 101;  // the slider shows 101 - frameDelay
constexpr int32_t kSkinNameRead = 30;          // 29 characters and the NUL

// The name dialog's values while it is open: the session's end may save the game and end it before the dialog's
// call has returned (on Windows it comes inside the closing dialog's loop), and the run must be in the table by then.
const DialogValues* openNameDialog = nullptr;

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
int32_t StyleFromRadios(const DialogValues& chosen, int32_t style) {
    const int bits = (chosen.Checked(kVeryDrunkRadio) ? 4 : 0) + (chosen.Checked(kDrunkRadio) ? 2 : 0) +
                     (chosen.Checked(kNormalRadio) ? 1 : 0);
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

// The check box opens unchecked whatever the display is now. The speed label is set only here: it does not follow
// the slider while it moves.
DialogValues SettingsShown() {
    DialogValues shown(kSettingsDialog);
    shown.CheckRadio(RadioForStyle(settings.style));
    // A stored delay outside what the slider can show puts it at the nearer end, while the label tells the
    // stored number as it is (in 64 bits, so no stored value can overflow it).
    const int64_t speed = int64_t{kDelayAtPositionZero} - settings.frameDelay;
    shown.SetPosition(kSpeedSlider, speed);
    shown.SetText(kSpeedLabel, std::to_string(speed));
    shown.SetText(kSkinEdit, settings.skinFile);
    shown.SetFocus(kIdOk);
    return shown;
}

void AcceptSettings(const DialogValues& chosen) {
    settings.style = StyleFromRadios(chosen, settings.style);
    if (snake != nullptr) {
        snake->SetStyle(settings.style);
    }
    settings.frameDelay = kDelayAtPositionZero - chosen.Position(kSpeedSlider);
    showInfo = chosen.Checked(kShowInfoCheckBox);
    CopyText(settings.skinFile, kSkinNameRead, chosen.Text(kSkinEdit).c_str());
    // At start-up the skin loader that opened this dialog loads the name itself.
    if (mainWindowCreated) {
        LoadSkin(settings.skinFile);
    }
}

// A run that enters the table is saved at once, so a later crash cannot lose it.
void SaveHighScores() {
    SaveSettings();
}

void OpenAboutLink(int32_t link) {
    if (link == kEmailLink) {
        PlatformOpenLink((std::string("mailto:") + kAboutEmail).c_str());
    } else if (link == kWebPageLink) {
        PlatformOpenLink(kAboutWebPage);
    }
}

void AnswerNameQuestion(int32_t button, const DialogValues& values) {
    // A logout closes the dialog as a Cancel; the run still enters the table under the name typed so far.
    const bool named = button == kIdOk || PlatformQuitRequested();
    NameTheRun(named ? values.Text(kNameEdit).c_str() : nullptr);
}

}  // namespace

void AskPlayerName(const char* lastName) {
    DialogValues values(kNameDialog);
    values.SetText(kNameEdit, lastName);
    values.SetFocus(kNameEdit);
    openNameDialog = &values;
    const int32_t button = RunModalDialog(&values, true, nullptr);
    openNameDialog = nullptr;
    AnswerNameQuestion(button, values);
}

void AnswerOpenNameDialog() {
    if (openNameDialog != nullptr) {
        AnswerNameQuestion(kIdCancel, *openNameDialog);
    }
}

void InstallRulesHooks() {
    SetRulesHooks({AskPlayerName, SaveHighScores});
}

void RunSettingsDialog(bool ownedByMainWindow) {
    DialogValues values = SettingsShown();
    if (RunModalDialog(&values, ownedByMainWindow, nullptr) == kIdOk) {
        AcceptSettings(values);
    }
}

void RunAboutDialog() {
    DialogValues values(kAboutDialog);
    RunModalDialog(&values, true, OpenAboutLink);
}
