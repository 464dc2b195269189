// The name, settings and About dialogs: what they show when opened and what OK, Cancel and the links do.
#include "shell/dialogs.h"

#include <string>
#include <tuple>

#include "core/game_state.h"
#include "core/rules.h"
#include "core/snake.h"
#include "tests/support/shell_test.h"

namespace {

// What the settings dialog showed right after it opened.
struct SettingsShown {
    int32_t checkedRadio = 0;
    int32_t slider = -1;
    std::string label;
    std::string skin;
    int32_t focus = 0;
    bool showInfoChecked = true;
};

int32_t CheckedRadio(const HeadlessDialog* dialog) {
    int32_t checked = 0;
    for (int32_t id : {kNormalRadio, kDrunkRadio, kVeryDrunkRadio}) {
        if (dialog->values.Checked(id)) {
            checked = checked == 0 ? id : -1;  // -1: more than one
        }
    }
    return checked;
}

// Runs the settings dialog as the Settings button does; `act` plays the user after the dialog has opened.
SettingsShown RunSettings(const DialogAnswer& act) {
    SettingsShown shown;
    HeadlessAnswerDialog([&](HeadlessDialog* dialog) {
        shown = {CheckedRadio(dialog),
                 dialog->values.Position(kSpeedSlider),
                 dialog->values.Text(kSpeedLabel),
                 dialog->values.Text(kSkinEdit),
                 dialog->values.Focus(),
                 dialog->values.Checked(kShowInfoCheckBox)};
        act(dialog);
    });
    RunSettingsDialog(true);
    return shown;
}

void ClickOk(HeadlessDialog* dialog) {
    HeadlessClick(dialog, kIdOk);
}
void ClickCancel(HeadlessDialog* dialog) {
    HeadlessClick(dialog, kIdCancel);
}

class Dialogs : public ShellTest {};

// Each row: the settings, what the dialog shows of them, and what its OK then stores untouched. Every style but the
// two drunk ones shows as the normal game, and a delay off the slider's range shows at its nearer end.
TEST_F(Dialogs, TheSettingsDialogShowsTheSettingsAndOkStoresWhatItShows) {
    struct Case {
        int32_t style;
        int32_t frameDelay;
        int32_t radio;
        int32_t slider;
        const char* label;
        int32_t storedStyle;
        int32_t storedDelay;
    };
    const Case cases[] = {
        {Drunk, 30, kDrunkRadio, 71, "71", Drunk, 30},
        {VeryDrunk, 1, kVeryDrunkRadio, 100, "100", VeryDrunk, 1},
        {VeryDrunk, 101, kVeryDrunkRadio, 0, "0", VeryDrunk, 101},
        {Normal, 101, kNormalRadio, 0, "0", Normal, 101},
        {266, 200, kNormalRadio, 0, "-99", Normal, 101},
        {Drunk, 0, kDrunkRadio, 100, "101", Drunk, 1},
        {Drunk, -5, kDrunkRadio, 100, "106", Drunk, 1},
        {Drunk, INT32_MIN, kDrunkRadio, 100, "2147483749", Drunk, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << ", delay " << c.frameDelay);
        ResetEverything();
        settings.style = c.style;
        settings.frameDelay = c.frameDelay;
        showInfo = true;
        const SettingsShown shown = RunSettings(ClickOk);
        EXPECT_EQ(shown.checkedRadio, c.radio);
        EXPECT_EQ(shown.slider, c.slider);
        EXPECT_EQ(shown.label, c.label);
        EXPECT_EQ(shown.skin, "skin.dll");
        EXPECT_EQ(shown.focus, kIdOk);
        EXPECT_FALSE(shown.showInfoChecked);  // whatever the display is now
        EXPECT_EQ(settings.style, c.storedStyle);
        EXPECT_EQ(settings.frameDelay, c.storedDelay);
        EXPECT_FALSE(showInfo) << "OK reads the check box, which opened unchecked";
        EXPECT_STREQ(settings.skinFile, "skin.dll");
    }
}

TEST_F(Dialogs, OkTakesTheUsersChoices) {
    snake = new Snake();
    snake->swayCounter = 5;
    RunSettings([](HeadlessDialog* dialog) {
        dialog->values.CheckRadio(kVeryDrunkRadio);
        dialog->values.SetPosition(kSpeedSlider, 100);
        dialog->values.SetChecked(kShowInfoCheckBox, true);
        dialog->values.SetText(kSkinEdit, "a-very-long-skin-file-name-here.dll");
        ClickOk(dialog);
    });
    EXPECT_EQ(settings.style, VeryDrunk);
    EXPECT_EQ(snake->style, VeryDrunk);  // the running game changes at once
    EXPECT_EQ(snake->swayCounter, 5);
    EXPECT_EQ(settings.frameDelay, 1);
    EXPECT_TRUE(showInfo);
    EXPECT_STREQ(settings.skinFile, "a-very-long-skin-file-name-he");  // 29 characters

    RunSettings([](HeadlessDialog* dialog) {
        dialog->values.SetPosition(kSpeedSlider, 0);
        ClickOk(dialog);
    });
    EXPECT_EQ(settings.frameDelay, 101);
}

TEST_F(Dialogs, OkWithoutExactlyOneRadioKeepsTheStyle) {
    settings.style = 266;
    RunSettings([](HeadlessDialog* dialog) {
        dialog->values.SetChecked(kNormalRadio, false);
        ClickOk(dialog);
    });
    EXPECT_EQ(settings.style, 266);
    RunSettings([](HeadlessDialog* dialog) {
        dialog->values.SetChecked(kDrunkRadio, true);  // Normal is still checked too
        ClickOk(dialog);
    });
    EXPECT_EQ(settings.style, 266);
}

// Cancel and Esc keep nothing of what was changed: the next opening shows the settings as they were.
TEST_F(Dialogs, CancelChangesNothing) {
    for (void (*close)(HeadlessDialog*) : {ClickCancel, HeadlessPressEscape}) {
        ResetEverything();
        snake = new Snake();
        snake->SetStyle(Drunk);
        showInfo = true;
        const SettingsShown before = RunSettings([close](HeadlessDialog* dialog) {
            dialog->values.CheckRadio(kNormalRadio);
            dialog->values.SetPosition(kSpeedSlider, 3);
            dialog->values.SetChecked(kShowInfoCheckBox, false);
            dialog->values.SetText(kSkinEdit, "other.dll");
            close(dialog);
        });
        EXPECT_EQ(settings.style, Drunk);
        EXPECT_EQ(snake->style, Drunk);
        EXPECT_EQ(settings.frameDelay, 30);
        EXPECT_TRUE(showInfo);
        EXPECT_STREQ(settings.skinFile, "skin.dll");
        EXPECT_EQ(HeadlessCommitCount(), 0);
        const SettingsShown next = RunSettings(ClickCancel);
        EXPECT_EQ(std::tie(next.checkedRadio, next.slider, next.label, next.skin, next.showInfoChecked),
                  std::tie(before.checkedRadio, before.slider, before.label, before.skin, before.showInfoChecked));
    }
}

TEST_F(Dialogs, OkBeforeTheWindowExistsLeavesTheLoadingToTheSkinLoader) {
    RunSettings([](HeadlessDialog* dialog) {
        dialog->values.SetText(kSkinEdit, "no-such-skin.dll");
        ClickOk(dialog);
    });
    EXPECT_STREQ(settings.skinFile, "no-such-skin.dll");
    EXPECT_TRUE(HeadlessErrorBoxes().empty());
    EXPECT_EQ(HeadlessDialogRuns().size(), 1u);
}

// A snake of `length` points whose head sits on the left wall: the next rules step ends its run.
void CrashWithLength(int32_t length) {
    // The score is the length less 11, so 261 points give 250 and 112 give 101. The snake must
    // exist, and a test expecting the name dialog must install the hooks and queue its answer
    // first, because the dialog opens inside UpdateRules.
    snake->count = length;
    snake->grow = 0;
    for (int i = 0; i < length; ++i) {
        snake->points[i] = {13, 100};
    }
    UpdateRules();
}

TEST_F(Dialogs, TheNameDialogOpensOnTheLastNameAndOkTakesAtMost15Characters) {
    InstallRulesHooks();
    snake = new Snake();
    CopyText(settings.lastName, kPlayerNameSize, "Olga");
    std::string shown;
    int32_t focus = 0;
    HeadlessAnswerDialog([&](HeadlessDialog* dialog) {
        shown = dialog->values.Text(kNameEdit);
        focus = dialog->values.Focus();
        dialog->values.SetText(kNameEdit, "Bartholomew Quince");
        ClickOk(dialog);
    });
    CrashWithLength(112);
    EXPECT_EQ(shown, "Olga");
    EXPECT_EQ(focus, kNameEdit);
    EXPECT_STREQ(settings.lastName, "Bartholomew Qui");
    EXPECT_STREQ(highScores.names[9], "Bartholomew Qui");
    ASSERT_EQ(HeadlessDialogRuns().size(), 1u);
    EXPECT_EQ(HeadlessDialogRuns()[0].id, kNameDialog);
    EXPECT_TRUE(HeadlessDialogRuns()[0].ownedByMainWindow);
}

// A run that enters the table asks for a name and is saved at once, with the name the dialog's answer gives: OK the
// name typed, Cancel "ANONIMOUS", and a quit while the dialog is open the name typed so far.
TEST_F(Dialogs, ARunEnteringTheTableIsSavedAtOnceUnderTheNameDialogsAnswer) {
    struct Case {
        const char* answer;
        DialogAnswer act;
        int32_t length;
        int place;
        int32_t score;
        const char* entered;
    };
    const Case cases[] = {
        {"OK",
         [](HeadlessDialog* dialog) {
             dialog->values.SetText(kNameEdit, "Vera");
             ClickOk(dialog);
         },
         111 + 150, 1, 250, "Vera"},
        {"Cancel", ClickCancel, 112, 9, 101, "ANONIMOUS"},  // the last place
        {"a quit",
         [](HeadlessDialog* dialog) {
             dialog->values.SetText(kNameEdit, "Ver");
             HeadlessRequestQuit(dialog);
         },
         111 + 150, 1, 250, "Ver"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ResetEverything();
        InstallRulesHooks();
        snake = new Snake();
        CopyText(settings.lastName, kPlayerNameSize, "Olga");
        HeadlessAnswerDialog(c.act);
        CrashWithLength(c.length);
        EXPECT_EQ(snake->GetState(), ScoreTable);
        EXPECT_STREQ(highScores.names[c.place], c.entered);
        EXPECT_STREQ(settings.lastName, c.entered);
        EXPECT_EQ(HeadlessCommitCount(), 1);
        const std::string place = std::to_string(c.place);
        EXPECT_EQ(HeadlessStoredText("Name" + place), c.entered);
        EXPECT_EQ(HeadlessStoredNumber("Score" + place), c.score);
        EXPECT_EQ(HeadlessStoredText("LastName"), c.entered);
    }
}

// On Windows the session's end, which saves and ends the game at once, may come after the query has closed the name
// dialog but before the dialog's call has returned: the run is saved under the name typed so far all the same.
TEST_F(Dialogs, ASessionsEndInsideTheClosingNameDialogSavesTheRunUnderTheNameTypedSoFar) {
    InstallRulesHooks();
    snake = new Snake();
    CopyText(settings.lastName, kPlayerNameSize, "Olga");
    HeadlessAnswerDialog([](HeadlessDialog* dialog) {
        dialog->values.SetText(kNameEdit, "Ver");
        HeadlessRequestQuit(dialog);
        Send(WindowEventKind::SessionEnding);
    });
    EXPECT_EQ(ExitCodeOf([] { CrashWithLength(111 + 150); }), 0);  // score 250
    EXPECT_EQ(HeadlessStoredText("Name1"), "Ver");
    EXPECT_EQ(HeadlessStoredText("LastName"), "Ver");
    EXPECT_EQ(HeadlessStoredNumber("Score1"), 250);
}

TEST_F(Dialogs, AFailedSaveAfterATableEntryIsShownAndTheGameGoesOn) {
    InstallRulesHooks();
    snake = new Snake();
    // The commit fails after the score has entered the table in memory, so the row stays there and
    // a new game can still start.
    HeadlessFailStoreCommit(true);
    HeadlessAnswerDialog(ClickOk);
    CrashWithLength(112);
    EXPECT_EQ(HeadlessErrorBoxes().size(), 1u);
    EXPECT_EQ(snake->GetState(), ScoreTable);
    EXPECT_EQ(highScores.scores[9], 101);
    NewGame();
    EXPECT_EQ(snake->GetState(), Playing);
}

TEST_F(Dialogs, TheAboutDialogOpensItsLinksAndOnlyOkClosesIt) {
    bool stillOpen = false;
    HeadlessAnswerDialog([](HeadlessDialog* dialog) {
        HeadlessClick(dialog, kEmailLink);
        HeadlessClick(dialog, kWebPageLink);
        HeadlessPressEscape(dialog);  // ignored: the dialog has no Cancel
    });
    HeadlessAnswerDialog([&](HeadlessDialog* dialog) {
        stillOpen = true;
        ClickOk(dialog);
    });
    RunAboutDialog();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(HeadlessOpenedLinks(),
              (std::vector<std::string>{"mailto:tavrik@example.org", "https://tavrik.example.org/"}));
}

// The test plays only controls the open dialog has, as a player can.
TEST_F(Dialogs, APlayerCanPressOnlyTheOpenDialogsButtonsAndLinks) {
    HeadlessAnswerDialog([](HeadlessDialog* dialog) {
        EXPECT_THROW(HeadlessClick(dialog, kShowInfoCheckBox), DialogControlError);
        EXPECT_THROW(HeadlessClick(dialog, kEmailLink), DialogControlError);  // the About dialog's
        EXPECT_THROW(dialog->values.SetText(kNameEdit, "Vera"), DialogControlError);
        ClickCancel(dialog);
    });
    RunSettingsDialog(true);
    EXPECT_EQ(HeadlessDialogRuns().size(), 1u);
}

}  // namespace
