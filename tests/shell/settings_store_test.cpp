// The 26 stored values: a first run, the order and kinds of a save, the window's place, a failed save, and the table
// merged with what another copy of the game saved meanwhile. How each store reads its values is the store cases'
// (tests/support/store_conformance.cpp).
#include "shell/settings_store.h"

#include <string>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "core/rules.h"
#include "shell/app_handles.h"
#include "tests/support/shell_test.h"

namespace {

// These cases put values into the headless store, run LoadSettings and SaveSettings on the game's
// global settings and highScores, and then compare what the store holds. Process state is global,
// so the fixture resets it around each case. The merge case at the end is driven by a table:
// StoreTable plays the other copy of the game, EnterRun enters this copy's runs through the game's
// own rules, and WithRuns works out the expected table separately. Entries is the plain form in
// which stored and expected tables are compared.
class SettingsStore : public ShellTest {};

TEST_F(SettingsStore, WithoutAStoreTheInitialValuesStandAndTheFirstSaveCreatesIt) {
    HeadlessSeedNumber("Speed", 5);
    // The seeded 5 must be gone with the store, so the load below has to give 30 and not 5.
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
    // Two for the window's place, ten names with ten scores, and four settings: 2 + 20 + 4 = 26.
    EXPECT_EQ(HeadlessStoredValueCount(), 26u);
}

TEST_F(SettingsStore, AnOddStyleIsKeptAndSavedBackUnchanged) {
    // 266 does not fit in one byte: cut down to eight bits it would come back as 10, so both
    // checks also show that the full number survives.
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
    // Asking for the other kind must find nothing, which shows that the value is stored as text
    // alone and not under both kinds.
    EXPECT_EQ(HeadlessStoredNumber("Skin"), std::nullopt);
    EXPECT_EQ(HeadlessStoredNumber("Speed"), 30);
    EXPECT_EQ(HeadlessStoredText("Speed"), std::nullopt);
}

TEST_F(SettingsStore, ATextIsSavedNoLongerThanALoadTakesBack) {
    // This is the longest text the field can hold with its terminator. The expected 29 is written
    // out, not derived from kSkinFileSize, so a change in the saved length shows up here.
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

    // From here on the place comes from the window itself; the 5 and 6 still set above must not be
    // saved again. The negative left edge checks that the sign is kept.
    mainWindowCreated = PlatformCreateMainWindow(100, 100);
    HeadlessMoveWindow(-300, 700);  // dragged by the user
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(HeadlessStoredNumber("Left"), -300);
    EXPECT_EQ(HeadlessStoredNumber("Top"), 700);
}

TEST_F(SettingsStore, AFailedSaveSaysSoAndKeepsTheOldStore) {
    // Speed is the store's sole value, so a count of 1 after the failed save proves that none of
    // the other 25 slipped in.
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

    // The failure must not stick: the same settings now go through, and the box count stays at the
    // two from the earlier failures.
    HeadlessFailStoreCommit(false);
    EXPECT_TRUE(SaveSettings());
    EXPECT_EQ(HeadlessStoredNumber("Speed"), 10);
    EXPECT_EQ(HeadlessErrorBoxes().size(), 2u);
}

using Entries = std::vector<std::pair<std::string, int32_t>>;

// Ten entries, best first, as WithRuns and StoreTable need. The names are all alike, so the scores
// tell the entries apart, and the gaps between them leave room for new runs.
const Entries kFirstTable = {{"Kestrova", 260}, {"Kestrova", 240}, {"Kestrova", 220}, {"Kestrova", 200},
                             {"Kestrova", 190}, {"Kestrova", 170}, {"Kestrova", 150}, {"Kestrova", 140},
                             {"Kestrova", 120}, {"Kestrova", 100}};

// `table` with each of `runs` entered by the rules, as a copy of the game enters its runs.
Entries WithRuns(Entries table, const Entries& runs) {
    for (const auto& [name, score] : runs) {
        size_t place = 0;
        // Passing equal scores too puts a new run below them, so runs with the same score keep the
        // order they are given in. A 230 passes 260 and 240 and lands at index 2.
        while (place < table.size() && table[place].second >= score) {
            ++place;
        }
        table.insert(table.begin() + static_cast<std::ptrdiff_t>(place), {name, score});
        // The insertion made eleven entries; this drops the last, which is the new run itself when
        // its score is beaten or equalled by all ten.
        table.resize(kHighScoreCount);
    }
    return table;
}

// Needs at least kHighScoreCount entries, since it indexes without a check. It seeds just the
// names and scores, so the speed is seeded separately.
void StoreTable(const Entries& table) {
    for (int i = 0; i < kHighScoreCount; ++i) {
        HeadlessSeedText("Name" + std::to_string(i), table[i].first);
        HeadlessSeedNumber("Score" + std::to_string(i), table[i].second);
    }
}

Entries StoredTable() {
    Entries table;
    for (int i = 0; i < kHighScoreCount; ++i) {
        // A missing value becomes a stand-out entry, so a gap in the store fails the comparison
        // and shows in its output.
        table.emplace_back(HeadlessStoredText("Name" + std::to_string(i)).value_or("<none>"),
                           HeadlessStoredNumber("Score" + std::to_string(i)).value_or(-1000));
    }
    return table;
}

void EnterRun(const std::string& name, int32_t score) {
    const int place = FindTablePlace(highScores, score);
    // A negative place means the score does not reach the table, and the run is dropped.
    if (place >= 0) {
        InsertHighScore(highScores, place, name.c_str(), score);
    }
}

// Decides whether this copy's runs are already in the store when the other copy saves, and so
// whether the last save has to enter them.
enum class EarlierSave { None, Succeeded, Failed };

// Two copies of the game load the first table; this one enters `ownRuns` and maybe saves; the other enters
// `otherRuns` and saves; then this one saves again.
struct MergeCase {
    const char* what;
    Entries ownRuns;
    EarlierSave earlierSave;
    Entries otherRuns;
    Entries saved;  // what the last save stores
};

const std::vector<MergeCase>& MergeCases() {
    // In the drop-out case, 130 first stands ninth in this copy's table. The two 300s push out 120
    // and 100, leaving 140 as the lowest, so 130 no longer fits among the ten.
    static const std::vector<MergeCase> cases = {
        {"each copy's run is kept, in its place",
         {{"Mine", 230}},
         EarlierSave::None,
         {{"Other", 210}},
         WithRuns(kFirstTable, {{"Mine", 230}, {"Other", 210}})},
        {"two runs of the same name and score by two copies are two entries, the stored one above",
         {{"Vera", 230}},
         EarlierSave::None,
         {{"Vera", 230}},
         WithRuns(kFirstTable, {{"Vera", 230}, {"Vera", 230}})},
        {"this copy's runs keep their order among themselves and go below the other's equal ones",
         {{"First", 200}, {"Second", 200}},
         EarlierSave::None,
         {{"Other", 200}},
         WithRuns(kFirstTable, {{"Other", 200}, {"First", 200}, {"Second", 200}})},
        {"a run already saved is not entered again",
         {{"Mine", 230}},
         EarlierSave::Succeeded,
         {{"Other", 210}},
         WithRuns(kFirstTable, {{"Mine", 230}, {"Other", 210}})},
        {"a run whose save failed is entered by the next",
         {{"Mine", 230}},
         EarlierSave::Failed,
         {{"Other", 210}},
         WithRuns(kFirstTable, {{"Mine", 230}, {"Other", 210}})},
        {"only the ten best stay: this copy's run drops out below the other's",
         {{"Mine", 130}},
         EarlierSave::None,
         {{"A", 300}, {"B", 300}},
         WithRuns(kFirstTable, {{"A", 300}, {"B", 300}, {"Mine", 130}})},
        {"with no new run, the other copy's table stands",
         {},
         EarlierSave::None,
         {{"Other", 999}},
         WithRuns(kFirstTable, {{"Other", 999}})},
    };
    return cases;
}

TEST_F(SettingsStore, ASaveMergesTheTableAnotherCopySavedAndKeepsItsOwnSettings) {
    for (const MergeCase& c : MergeCases()) {
        SCOPED_TRACE(c.what);
        // The fixture resets once for the whole test, so each round has to clear the runs and
        // settings of the one before.
        ResetEverything();
        StoreTable(kFirstTable);
        HeadlessSeedNumber("Speed", 30);
        LoadSettings();
        for (const auto& [name, score] : c.ownRuns) {
            EnterRun(name, score);
        }
        if (c.earlierSave != EarlierSave::None) {
            HeadlessFailStoreCommit(c.earlierSave == EarlierSave::Failed);
            EXPECT_EQ(SaveSettings(), c.earlierSave == EarlierSave::Succeeded);
            // The last save must be able to commit, whatever became of this one.
            HeadlessFailStoreCommit(false);
        }
        // The other copy saves its runs over what it loaded, or over this copy's earlier save, and a speed of its
        // own.
        StoreTable(WithRuns(c.earlierSave == EarlierSave::Succeeded ? StoredTable() : kFirstTable, c.otherRuns));
        // 77 differs from the 30 loaded and the 40 set next, so the stored speed shows whose value
        // won. The table is merged, but the settings are overwritten.
        HeadlessSeedNumber("Speed", 77);
        settings.frameDelay = 40;

        ASSERT_TRUE(SaveSettings());
        EXPECT_EQ(StoredTable(), c.saved);
        EXPECT_EQ(HeadlessStoredNumber("Speed"), 40);  // the last saver's
        // The game shows what it stored, and a save with nothing new changes nothing.
        ASSERT_TRUE(SaveSettings());
        EXPECT_EQ(StoredTable(), c.saved);
    }
}

}  // namespace
