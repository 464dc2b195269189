// The 26 stored values: a first run, the order and kinds of a save, the window's place, a failed save. How each
// store reads its values is the store cases' (tests/support/store_conformance.cpp).
#include "shell/settings_store.h"

#include <string>
#include <vector>

#include "core/game_state.h"
#include "shell/app_handles.h"
#include "tests/support/shell_test.h"

namespace {

class SettingsStore : public ShellTest {};

TEST_F(SettingsStore, WithoutAStoreTheInitialValuesStandAndTheFirstSaveCreatesIt) {
    HeadlessSeedNumber("Speed", 5);
    HeadlessRemoveStore();  // the player deleted it
    LoadSettings();
    EXPECT_EQ(settings.style, Drunk);
    EXPECT_EQ(settings.frameDelay, 30);
    EXPECT_STREQ(settings.skinFile, "skin.dll");
    EXPECT_STREQ(settings.lastName, "");
    EXPECT_STREQ(highScores.names[9], "Kestrova");
    EXPECT_EQ(highScores.scores[9], 100);

    ASSERT_TRUE(SaveSettings());
    EXPECT_TRUE(HeadlessStoreExists());
    EXPECT_EQ(HeadlessStoredValueCount(), 26u);
}

TEST_F(SettingsStore, AnOddStyleIsKeptAndSavedBackUnchanged) {
    HeadlessSeedNumber("Style", 266);
    LoadSettings();
    EXPECT_EQ(settings.style, 266);
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(HeadlessStoredNumber("Style"), 266);
}

TEST_F(SettingsStore, ASaveWritesAll26ValuesInOrderWithTheirTypes) {
    ASSERT_TRUE(SaveSettings());
    std::vector<std::string> expected = {"Top", "Left"};
    for (int i = 0; i < kHighScoreCount; ++i) {
        expected.push_back("Name" + std::to_string(i));
        expected.push_back("Score" + std::to_string(i));
    }
    for (const char* name : {"Skin", "Style", "Speed", "LastName"}) {
        expected.emplace_back(name);
    }
    EXPECT_EQ(HeadlessLastWriteOrder(), expected);
    EXPECT_EQ(HeadlessStoredValueCount(), 26u);

    // Each value is written as its field's kind.
    EXPECT_EQ(HeadlessStoredText("Name0"), "Kestrova");
    EXPECT_EQ(HeadlessStoredText("LastName"), "");
    EXPECT_EQ(HeadlessStoredText("Skin"), "skin.dll");
    EXPECT_EQ(HeadlessStoredNumber("Skin"), std::nullopt);
    EXPECT_EQ(HeadlessStoredNumber("Speed"), 30);
    EXPECT_EQ(HeadlessStoredText("Speed"), std::nullopt);
}

TEST_F(SettingsStore, ATextIsSavedNoLongerThanALoadTakesBack) {
    CopyText(settings.skinFile, kSkinFileSize, std::string(kSkinFileSize - 1, 's').c_str());
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(HeadlessStoredText("Skin"), std::string(29, 's'));
}

TEST_F(SettingsStore, TheWindowsPlaceIsSavedOnceTheWindowExists) {
    settings.windowLeft = 5;
    settings.windowTop = 6;
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(HeadlessStoredNumber("Left"), 5);
    EXPECT_EQ(HeadlessStoredNumber("Top"), 6);

    mainWindowCreated = PlatformCreateMainWindow(100, 100);
    HeadlessMoveWindow(-300, 700);  // dragged by the user
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(HeadlessStoredNumber("Left"), -300);
    EXPECT_EQ(HeadlessStoredNumber("Top"), 700);
}

TEST_F(SettingsStore, AFailedSaveSaysSoAndKeepsTheOldStore) {
    HeadlessSeedNumber("Speed", 44);
    HeadlessFailStoreCommit(true);
    settings.frameDelay = 10;
    EXPECT_FALSE(SaveSettings());
    ASSERT_EQ(HeadlessErrorBoxes().size(), 1u);
    EXPECT_EQ(HeadlessErrorBoxes()[0].text,
              "\xCD\xE5 \xEC\xEE\xE3\xF3 \xF1\xEE\xF5\xF0\xE0\xED\xE8\xF2\xFC \xED\xE0\xF1\xF2\xF0\xEE\xE9\xEA\xE8 "
              "\xE8 \xF2\xE0\xE1\xEB\xE8\xF6\xF3 \xF0\xE5\xEA\xEE\xF0\xE4\xEE\xE2.");
    EXPECT_FALSE(HeadlessErrorBoxes()[0].ownedByMainWindow);  // no window yet
    EXPECT_EQ(HeadlessStoredNumber("Speed"), 44);
    EXPECT_EQ(HeadlessStoredValueCount(), 1u);

    mainWindowCreated = PlatformCreateMainWindow(100, 100);
    EXPECT_FALSE(SaveSettings());
    ASSERT_EQ(HeadlessErrorBoxes().size(), 2u);
    EXPECT_TRUE(HeadlessErrorBoxes()[1].ownedByMainWindow);

    HeadlessFailStoreCommit(false);
    EXPECT_TRUE(SaveSettings());
    EXPECT_EQ(HeadlessStoredNumber("Speed"), 10);
    EXPECT_EQ(HeadlessErrorBoxes().size(), 2u);
}

}  // namespace
