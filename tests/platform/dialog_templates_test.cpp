// The dialog table and the values of its controls, and the table written for the resource compiler statement by
// statement as the Windows dialogs need it.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialog_script.h"
#include "platform/dialog_templates.h"
#include "platform/dialog_values.h"

namespace {

bool HasCyrillic(const char* utf8) {
    // Every Cyrillic letter the dialogs use is two UTF-8 bytes led by 0xD0 or 0xD1.
    for (const char* c = utf8; *c != '\0'; ++c) {
        if (*c == '\xD0' || *c == '\xD1') {
            return true;
        }
    }
    return false;
}

// Players know the name dialog in English, in a game that speaks Russian everywhere else.
TEST(DialogTable, TheNameDialogIsInEnglishAndTheOthersInRussian) {
    for (const DialogTemplate& dialog : AllDialogTemplates()) {
        bool anyCyrillic = (dialog.caption != nullptr && HasCyrillic(dialog.caption)) ||
                           (dialog.title != nullptr && HasCyrillic(dialog.title));
        for (size_t i = 0; i < dialog.controlCount; ++i) {
            anyCyrillic = anyCyrillic || HasCyrillic(dialog.controls[i].text);
        }
        EXPECT_EQ(anyCyrillic, dialog.id != kNameDialog) << "dialog " << dialog.id;
    }
    EXPECT_STREQ(FindControl(*FindDialogTemplate(kNameDialog), kIdStatic)->text, "Enter your name here");
}

// A window manager that draws title bars on every window, or a task list, shows the dialog's name, never none.
TEST(DialogTable, EveryDialogHasOneNameToShow) {
    for (const DialogTemplate& dialog : AllDialogTemplates()) {
        const char* name = dialog.caption != nullptr ? dialog.caption : dialog.title;
        EXPECT_TRUE(name != nullptr && *name != '\0') << "dialog " << dialog.id;
        EXPECT_TRUE(dialog.caption == nullptr || dialog.title == nullptr) << "dialog " << dialog.id << " named twice";
    }
}

TEST(DialogTable, ControlsHaveTheirOwnIdsAndLieInsideTheirDialog) {
    for (const DialogTemplate& dialog : AllDialogTemplates()) {
        std::set<int32_t> ids;
        for (size_t i = 0; i < dialog.controlCount; ++i) {
            const ControlTemplate& control = dialog.controls[i];
            SCOPED_TRACE("dialog " + std::to_string(dialog.id) + ", control " + std::to_string(i));
            if (control.id != kIdStatic) {
                EXPECT_TRUE(ids.insert(control.id).second) << "id " << control.id << " twice";
            }
            EXPECT_GE(control.x, 0);
            EXPECT_GE(control.y, 0);
            EXPECT_GT(control.width, 0);
            EXPECT_GT(control.height, 0);
            EXPECT_LE(control.x + control.width, dialog.width);
            EXPECT_LE(control.y + control.height, dialog.height);
        }
    }
}

// A control the dialog lacks, or addressed as another kind, is the caller's fault and never passes unseen: the shell
// runs its dialogs on these values in every backend and in the tests.
TEST(DialogValues, RefuseAControlTheDialogLacksOrOfAnotherKind) {
    DialogValues name(kNameDialog);
    DialogValues settings(kSettingsDialog);
    const std::function<void()> faults[] = {
        [&] { name.Text(kSkinEdit); },     // the settings dialog's
        [&] { name.Checked(kNameEdit); },  // an edit is not checked
        [&] { name.Text(kIdOk); },         // a button holds no value
        [&] { settings.SetPosition(kSkinEdit, 1); },
        [&] { settings.SetText(kSpeedSlider, "1"); },
        [&] { settings.CheckRadio(kShowInfoCheckBox); },
        [&] { settings.SetFocus(kNameEdit); },
        [&] { settings.SetFocus(kIdStatic); },
    };
    for (size_t i = 0; i < std::size(faults); ++i) {
        EXPECT_THROW(faults[i](), DialogControlError) << "fault " << i;
    }
}

TEST(DialogValues, ARadioClearsItsGroupAndASliderStaysInItsRange) {
    DialogValues settings(kSettingsDialog);
    settings.SetChecked(kNormalRadio, true);
    settings.SetChecked(kShowInfoCheckBox, true);
    settings.CheckRadio(kVeryDrunkRadio);
    EXPECT_FALSE(settings.Checked(kNormalRadio));
    EXPECT_FALSE(settings.Checked(kDrunkRadio));
    EXPECT_TRUE(settings.Checked(kVeryDrunkRadio));
    EXPECT_TRUE(settings.Checked(kShowInfoCheckBox));  // no radio

    const std::pair<int64_t, int32_t> positions[] = {{0, 0}, {-1, 0}, {100, 100}, {int64_t{1} << 40, 100}};
    for (const auto& [asked, shown] : positions) {
        settings.SetPosition(kSpeedSlider, asked);
        EXPECT_EQ(settings.Position(kSpeedSlider), shown) << asked;
    }
}

// The style's radios are one group: the backends group radios that follow each other.
TEST(DialogTable, TheStyleRadioButtonsFollowEachOther) {
    const DialogTemplate* settings = FindDialogTemplate(kSettingsDialog);
    ASSERT_NE(settings, nullptr);
    std::vector<int32_t> run;
    for (size_t i = 0; i < settings->controlCount; ++i) {
        if (settings->controls[i].kind == ControlKind::Radio) {
            run.push_back(settings->controls[i].id);
        } else if (!run.empty()) {
            break;
        }
    }
    EXPECT_EQ(run, (std::vector<int32_t>{kNormalRadio, kDrunkRadio, kVeryDrunkRadio}));
}

// A dialog with a caption and a control of each sort the writer treats apart: texts with a quote, a backslash and a
// line break, the icon, which names its resource, a group start, a tab stop and an extended style.
const ControlTemplate kCaptionedControls[] = {
    {kIdOk, ControlKind::DefaultButton, 1, 2, 3, 4, "OK", true, false},
    {kIdStatic, ControlKind::Icon, 5, 6, 20, 20, "", false, false},
    {kIdStatic, ControlKind::Text, 7, 8, 9, 10, "say \"C:\\\"\nagain", false, true},
    {kSkinEdit, ControlKind::Edit, 0, 0, 11, 12, "", true, false},
};
const DialogTemplate kCaptioned = {
    kAboutDialog, 186, 169, "О программе...", kCaptionedControls, std::size(kCaptionedControls)};

const ControlTemplate kPlainControls[] = {
    {kSpeedSlider, ControlKind::Slider, 13, 116, 160, 13, "Slider1", true, false},
};
const DialogTemplate kPlain = {kSettingsDialog, 50, 60, nullptr, kPlainControls, std::size(kPlainControls)};

struct ScriptCase {
    const DialogTemplate* dialog;
    const char* script;
};

const ScriptCase kScripts[] = {
    {&kCaptioned,
     "104 DIALOGEX 0, 0, 186, 169\n"
     "STYLE DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION\n"
     "CAPTION \"О программе...\"\n"
     "FONT 8, \"MS Sans Serif\"\n"
     "BEGIN\n"
     "    CONTROL \"OK\", 1, \"Button\", BS_DEFPUSHBUTTON | WS_TABSTOP, 1, 2, 3, 4\n"
     "    CONTROL 102, -1, \"Static\", SS_ICON | SS_SUNKEN, 5, 6, 20, 20, WS_EX_DLGMODALFRAME\n"
     "    CONTROL \"say \"\"C:\\\\\"\"\\nagain\", -1, \"Static\", SS_LEFT | WS_GROUP, 7, 8, 9, 10\n"
     "    CONTROL \"\", 1014, \"Edit\", ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 0, 11, 12\n"
     "END\n"},
    {&kPlain,
     "103 DIALOGEX 0, 0, 50, 60\n"
     "STYLE DS_MODALFRAME | DS_CENTER | WS_POPUP\n"
     "FONT 8, \"MS Sans Serif\"\n"
     "BEGIN\n"
     "    CONTROL \"Slider1\", 1004, \"msctls_trackbar32\", TBS_HORZ | TBS_NOTICKS | TBS_BOTH | WS_TABSTOP, 13, 116, "
     "160, 13\n"
     "END\n"},
};

TEST(DialogScript, WritesEachDialogAsTheResourceCompilerReadsIt) {
    for (const ScriptCase& expected : kScripts) {
        std::ostringstream script;
        WriteDialogResource(script, *expected.dialog);
        EXPECT_EQ(script.str(), expected.script);
    }
}

}  // namespace
