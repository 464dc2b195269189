// The 26 stored values: the reading rules, the order and form of a save, the window's place, a failed save.
#include "shell/settings_store.h"

#include <functional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "shell/app_handles.h"
#include "tests/shell/shell_test.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes BytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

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

TEST_F(SettingsStore, ReadingRules) {
    struct Case {
        const char* what;
        const char* name;
        StoreType type;
        Bytes data;
        std::function<std::string()> field;
        std::string expected;
    };
    const auto skin = [] { return std::string(settings.skinFile); };
    const auto name3 = [] { return std::string(highScores.names[3]); };
    const auto number = [](const int32_t& field) { return [&field] { return std::to_string(field); }; };
    const Case cases[] = {
        {"a missing value", "Other", StoreType::Text, BytesOf("x"), skin, "skin.dll"},
        {"a string of 31 bytes does not fit", "Skin", StoreType::Text, BytesOf(std::string(30, 'a') + '\0'), skin,
         "skin.dll"},
        {"30 bytes without a NUL are cut to 29", "Skin", StoreType::Text, BytesOf(std::string(30, 'b')), skin,
         std::string(29, 'b')},
        {"a string without its NUL", "Skin", StoreType::Text, BytesOf("other.dll"), skin, "other.dll"},
        {"a string ends at its first NUL", "Name3", StoreType::Text, BytesOf(std::string("abc\0xyz", 7)), name3, "abc"},
        {"16 bytes without a NUL keep 15", "Name3", StoreType::Text, BytesOf(std::string(16, 'n')), name3,
         std::string(15, 'n')},
        {"a name of 17 bytes does not fit", "Name3", StoreType::Text, BytesOf(std::string(16, 'n') + '\0'), name3,
         "Kestrova"},
        {"an empty string", "Name3", StoreType::Text, Bytes{}, name3, ""},
        {"two bytes change only the low half", "Style", StoreType::Number, Bytes{0x0A, 0x01}, number(settings.style),
         "266"},
        {"one byte changes only the lowest", "Speed", StoreType::Number, Bytes{0x05}, number(settings.frameDelay), "5"},
        {"five bytes do not fit a number", "Score0", StoreType::Number, Bytes{1, 0, 0, 0, 0},
         number(highScores.scores[0]), "260"},
        {"a negative number", "Score9", StoreType::Number, Bytes{0xFE, 0xFF, 0xFF, 0xFF}, number(highScores.scores[9]),
         "-2"},
        {"the stored type is not examined", "Left", StoreType::Text, BytesOf(std::string("7\0", 2)),
         number(settings.windowLeft), "55"},
    };
    for (const Case& c : cases) {
        ResetEverything();
        HeadlessSeedStore(c.name, c.type, c.data);
        LoadSettings();
        EXPECT_EQ(c.field(), c.expected) << c.what;
    }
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

    // Strings go with their NUL, numbers as four little-endian bytes.
    EXPECT_EQ(HeadlessStoredValue("Name0")->bytes, BytesOf(std::string("Kestrova\0", 9)));
    EXPECT_EQ(HeadlessStoredValue("LastName")->bytes, Bytes{0});
    EXPECT_EQ(HeadlessStoredValue("Skin")->type, StoreType::Text);
    EXPECT_EQ(HeadlessStoredValue("Speed")->bytes, (Bytes{30, 0, 0, 0}));
    EXPECT_EQ(HeadlessStoredValue("Speed")->type, StoreType::Number);
}

TEST_F(SettingsStore, EveryValueSurvivesASaveAndALoad) {
    settings = {VeryDrunk, -7, "skins/\xCD\xEE\xE2\xE0\xFF.dll", "ABCDEFGHIJKLMNO", -20, 40};
    for (int i = 0; i < kHighScoreCount; ++i) {
        CopyText(highScores.names[i], kPlayerNameSize, ("Player " + std::to_string(i)).c_str());
        highScores.scores[i] = 1000 - i;
    }
    const Settings savedSettings = settings;
    const HighScores savedTable = highScores;
    ASSERT_TRUE(SaveSettings());

    ResetGameState();
    LoadSettings();
    EXPECT_EQ(settings.style, savedSettings.style);
    EXPECT_EQ(settings.frameDelay, savedSettings.frameDelay);
    EXPECT_STREQ(settings.skinFile, savedSettings.skinFile);
    EXPECT_STREQ(settings.lastName, "ABCDEFGHIJKLMNO");  // 15 characters, the most a name holds
    EXPECT_EQ(settings.windowLeft, -20);
    EXPECT_EQ(settings.windowTop, 40);
    for (int i = 0; i < kHighScoreCount; ++i) {
        EXPECT_STREQ(highScores.names[i], savedTable.names[i]);
        EXPECT_EQ(highScores.scores[i], savedTable.scores[i]);
    }
}

TEST_F(SettingsStore, TheWindowsPlaceIsSavedOnceTheWindowExists) {
    settings.windowLeft = 5;
    settings.windowTop = 6;
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(HeadlessStoredNumber("Left"), 5);
    EXPECT_EQ(HeadlessStoredNumber("Top"), 6);

    mainWindow = PlatformCreateMainWindow(nullptr, 100, 100);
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

    mainWindow = PlatformCreateMainWindow(nullptr, 100, 100);
    EXPECT_FALSE(SaveSettings());
    ASSERT_EQ(HeadlessErrorBoxes().size(), 2u);
    EXPECT_TRUE(HeadlessErrorBoxes()[1].ownedByMainWindow);

    HeadlessFailStoreCommit(false);
    EXPECT_TRUE(SaveSettings());
    EXPECT_EQ(HeadlessStoredNumber("Speed"), 10);
    EXPECT_EQ(HeadlessErrorBoxes().size(), 2u);
}

}  // namespace
