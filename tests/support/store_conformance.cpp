// The one table of store cases, and its run through the shell's LoadSettings and SaveSettings on any backend.
#include "tests/support/store_conformance.h"

#include <cstdio>
#include <optional>

#include "core/game_state.h"
#include "platform/platform.h"
#include "shell/settings_store.h"
#include "tests/support/store_snapshot.h"

namespace {

// The registry's type numbers, as the system defines them.
constexpr uint32_t kRegSz = 1;
constexpr uint32_t kRegBinary = 3;
// A type whose data may go on after a NUL, which the case of texts that end before their data
// needs.
constexpr uint32_t kRegMultiSz = 7;
constexpr uint32_t kRegQword = 11;

// The four helpers below fill the same record for different forms; the members a form does not use
// stay zero or empty.
SeededValue Number(const char* name, int32_t number) {
    return {SeededValue::Form::Number, name, number, "", 0};
}
SeededValue Text(const char* name, const std::string& text) {
    return {SeededValue::Form::Text, name, 0, text, 0};
}
// The bytes may contain NULs, but a plain literal turned into a string stops at its first one.
// Data such as "\x01\0\0\0\0" therefore has to be passed as a string with an explicit length.
SeededValue RegistryData(const char* name, uint32_t type, const std::string& bytes) {
    return {SeededValue::Form::RegistryData, name, 0, bytes, type};
}
SeededValue KeyFileValue(const char* name, const std::string& text) {
    return {SeededValue::Form::KeyFileValue, name, 0, text, 0};
}

// UTF-16 bytes of an ASCII text, as the registry keeps texts.
std::string Utf16(const std::string& ascii) {
    // The low byte comes first and no terminator is added: "other.dll" gives 18 bytes. The cases
    // for registry texts without their NUL depend on that.
    std::string bytes;
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// Windows-1251 bytes of the Cyrillic texts "Ёжик", "А" to "О" and "Игрок ".
const std::string kHedgehog = "\xA8\xE6\xE8\xEA";
// Fifteen bytes are the most a name holds beside its NUL; the case of texts that are too long
// appends a sixteenth letter to this one.
const std::string kFifteenLetters = "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE";
const std::string kPlayer = "\xC8\xE3\xF0\xEE\xEA ";

// The action also decides what the outcome means. For Load and FailedSave it is what a load must
// give; for RoundTrip it is both the values saved and the values expected back; for DamagedStore
// it covers the first load alone, since the save after it uses EveryValue.
enum class Action {
    Load,          // seed the values, load them
    RoundTrip,     // save the outcome's values from the game's fields and load them back
    FailedSave,    // seed the values, fail a save of others, load
    DamagedStore,  // load a store that cannot be read, then save every value and load them back
};

// The fields that differ from their initial values after the case; none when the system has no such case.
using Outcome = std::optional<StoreSnapshot>;
// An empty snapshot still runs the case and demands that each field keep its initial value. An
// empty optional, as in kNoSuchCase, skips the case altogether, so the two must not be swapped.
const Outcome kUnchanged = StoreSnapshot{};
const Outcome kNoSuchCase = std::nullopt;

// The table fills this by position, so the four outcomes must stay in the order headless, key
// file, registry, browser; they share one type, and the compiler would not notice a swap. A
// failure message carries `what`, while `why` is there for the reader of the table.
struct StoreCase {
    const char* what;
    Action action;
    std::vector<SeededValue> seeded;
    Outcome headless;
    Outcome keyFile;
    Outcome registry;
    Outcome browser;
    const char* why;  // where the systems differ, why they do
};

// Every value away from its initial one: the longest texts, Cyrillic ones ("skins/Новая-..."), numbers at the
// limits, an odd style.
StoreSnapshot EveryValue() {
    // The skin's name is 29 bytes in Windows-1251: 6 for "skins/", 5 Cyrillic letters, 14 from the
    // dash to "abc" and 4 for ".dll". That is the longest the table expects to load; 30 are
    // refused.
    StoreSnapshot values = {
        {"Top", "40"},
        {"Left", "-20"},
        {"Style", "266"},
        {"Speed", "-7"},
        {"LastName", "ABCDEFGHIJKLMNO"},
        {"Skin", "skins/\xCD\xEE\xE2\xE0\xFF-0123456789abc.dll"},
    };
    // Each slot gets its own name and score, such as 997 for slot 3, so a store that mixes up two
    // slots is noticed.
    for (int i = 0; i < kHighScoreCount; ++i) {
        values["Name" + std::to_string(i)] = kPlayer + std::to_string(i);
        values["Score" + std::to_string(i)] = std::to_string(1000 - i);
    }
    // These replace what the loop has just written, so they have to come after it: the longest
    // name, and the two ends of the 32-bit range in the first and last slots.
    values["Name0"] = kFifteenLetters;
    values["Score0"] = "2147483647";
    values["Score9"] = "-2147483648";
    return values;
}

// Some registry outcomes mix seeded bytes with a field's initial value, because short data
// replaces the low bytes alone. They hold for initial values of 260 for Score0, 30 for Speed and
// 12 for Style; if one of those changes, the expected numbers here may have to change too.
std::vector<StoreCase> StoreCases() {
    // Sixteen bytes are one more than a name holds beside its NUL. As a text it is refused; as raw
    // registry data it fills the bytes offered exactly and loses its last one, leaving fifteen.
    const std::string name16(16, 'n');
    return {
        {"a store without the value",
         Action::Load,
         {Text("Other", "x")},
         kUnchanged,
         kUnchanged,
         kUnchanged,
         kUnchanged,
         ""},
        {"numbers: negative, the largest, an odd style",
         Action::Load,
         {Number("Speed", -5), Number("Score0", 2147483647), Number("Style", 266)},
         StoreSnapshot{{"Speed", "-5"}, {"Score0", "2147483647"}, {"Style", "266"}},
         StoreSnapshot{{"Speed", "-5"}, {"Score0", "2147483647"}, {"Style", "266"}},
         StoreSnapshot{{"Speed", "-5"}, {"Score0", "2147483647"}, {"Style", "266"}},
         StoreSnapshot{{"Speed", "-5"}, {"Score0", "2147483647"}, {"Style", "266"}},
         ""},
        {"a text where a number is wanted",
         Action::Load,
         {Text("Score0", "ab")},
         kUnchanged,
         kUnchanged,
         StoreSnapshot{{"Score0", "25185"}},
         kUnchanged,
         "The registry reads data of any type: \"ab\" and its NUL are three bytes, which replace the low three of "
         "260 (0x104 becomes 0x6261). A key-file text is a number only when it is one whole decimal; the headless "
         "store and the browser's JSON keep their types apart."},
        {"a decimal text where a number is wanted",
         Action::Load,
         {Text("Speed", "7")},
         kUnchanged,
         StoreSnapshot{{"Speed", "7"}},
         StoreSnapshot{{"Speed", "55"}},
         kUnchanged,
         "A key file has no types, so a decimal text is a number. The registry takes \"7\" and its NUL as two low "
         "bytes, 0x37 and 0 (30 becomes 55)."},
        {"a number with trailing junk",
         Action::Load,
         {Text("Speed", "7junk")},
         kUnchanged,
         kUnchanged,
         kUnchanged,
         kUnchanged,
         "Unchanged everywhere: a key-file number is one whole decimal, the registry's six bytes "
         "do not fit a number's four, and the headless store and the browser's JSON keep their types apart."},
        {"a number where a text is wanted",
         Action::Load,
         {Number("Name0", 0x00636261)},
         kUnchanged,
         StoreSnapshot{{"Name0", "6513249"}},
         StoreSnapshot{{"Name0", "abc"}},
         kUnchanged,
         "A key file keeps the number as its decimal text. The registry hands over the DWORD's four bytes, "
         "'a' 'b' 'c' and a NUL."},
        {"texts one byte too long",
         Action::Load,
         {Text("Skin", std::string(30, 's')), Text("Name1", name16), Text("LastName", kFifteenLetters + "\xCF")},
         kUnchanged,
         kUnchanged,
         kUnchanged,
         kUnchanged,
         ""},
        {"texts at their longest, and an empty one",
         Action::Load,
         {Text("Skin", std::string(29, 's')), Text("Name1", std::string(15, 'n')), Text("Name2", "")},
         StoreSnapshot{{"Skin", std::string(29, 's')}, {"Name1", std::string(15, 'n')}, {"Name2", ""}},
         StoreSnapshot{{"Skin", std::string(29, 's')}, {"Name1", std::string(15, 'n')}, {"Name2", ""}},
         StoreSnapshot{{"Skin", std::string(29, 's')}, {"Name1", std::string(15, 'n')}, {"Name2", ""}},
         StoreSnapshot{{"Skin", std::string(29, 's')}, {"Name1", std::string(15, 'n')}, {"Name2", ""}},
         ""},
        {"Cyrillic texts: 15 letters fit a name, though they are 30 bytes of UTF-8",
         Action::Load,
         {Text("Name3", kHedgehog), Text("LastName", kFifteenLetters), Text("Skin", kHedgehog + ".dll")},
         StoreSnapshot{{"Name3", kHedgehog}, {"LastName", kFifteenLetters}, {"Skin", kHedgehog + ".dll"}},
         StoreSnapshot{{"Name3", kHedgehog}, {"LastName", kFifteenLetters}, {"Skin", kHedgehog + ".dll"}},
         StoreSnapshot{{"Name3", kHedgehog}, {"LastName", kFifteenLetters}, {"Skin", kHedgehog + ".dll"}},
         StoreSnapshot{{"Name3", kHedgehog}, {"LastName", kFifteenLetters}, {"Skin", kHedgehog + ".dll"}},
         ""},
        {"registry numbers shorter than four bytes",
         Action::Load,
         {RegistryData("Style", kRegBinary, "\x0A\x01"), RegistryData("Score0", kRegBinary, "\x05")},
         kNoSuchCase,
         kNoSuchCase,
         StoreSnapshot{{"Style", "266"}, {"Score0", "261"}},
         kNoSuchCase,
         "Only the registry stores numbers of other lengths: the data replaces the field's low bytes and keeps the "
         "others (12 becomes 266; 260, 0x104, becomes 0x105)."},
        {"registry data larger than its field",
         Action::Load,
         {RegistryData("Score0", kRegBinary, std::string("\x01\0\0\0\0", 5)),
          RegistryData("Score4", kRegQword, std::string("\x01\0\0\0\0\0\0\0", 8)),
          RegistryData("Name4", kRegBinary, std::string(17, 'A'))},
         kNoSuchCase,
         kNoSuchCase,
         kUnchanged,
         kNoSuchCase,
         "Only the registry has data of other types; what is larger than the bytes offered does not fit."},
        {"registry texts without their NUL",
         Action::Load,
         {RegistryData("Skin", kRegSz, Utf16("other.dll")), RegistryData("Name5", kRegSz, Utf16("Sixteen letters!")),
          RegistryData("Name3", kRegBinary, name16)},
         kNoSuchCase,
         kNoSuchCase,
         StoreSnapshot{{"Skin", "other.dll"}, {"Name5", "Sixteen letters"}, {"Name3", std::string(15, 'n')}},
         kNoSuchCase,
         "Only the registry can hold a text without its NUL: it ends with the data, and data that fills the bytes "
         "offered loses its last byte to the field's NUL."},
        {"registry texts that end before their data",
         Action::Load,
         {RegistryData("Name6", kRegMultiSz, Utf16(std::string("ab\0cd\0\0", 7))),
          RegistryData("Name3", kRegBinary, std::string("abc\0xyz", 7)), RegistryData("Name0", kRegBinary, "")},
         kNoSuchCase,
         kNoSuchCase,
         StoreSnapshot{{"Name6", "ab"}, {"Name3", "abc"}, {"Name0", ""}},
         kNoSuchCase,
         "Only registry data can carry more after a NUL; the text ends at its first one."},
        {"a key-file text that is not UTF-8, and a number that is not decimal",
         Action::Load,
         {KeyFileValue("Name0", "ab\xFF\xFE"), KeyFileValue("Speed", "0x10")},
         kNoSuchCase,
         kUnchanged,
         kNoSuchCase,
         kNoSuchCase,
         "Only a key file keeps texts in UTF-8 and numbers as decimal texts."},
        {"every value, saved and loaded back",
         Action::RoundTrip,
         {},
         EveryValue(),
         EveryValue(),
         EveryValue(),
         EveryValue(),
         ""},
        {"a failed save leaves the old store whole",
         Action::FailedSave,
         {Number("Speed", 44), Text("Name0", kHedgehog)},
         StoreSnapshot{{"Speed", "44"}, {"Name0", kHedgehog}},
         StoreSnapshot{{"Speed", "44"}, {"Name0", kHedgehog}},
         StoreSnapshot{{"Speed", "44"}, {"Name0", kHedgehog}},
         StoreSnapshot{{"Speed", "44"}, {"Name0", kHedgehog}},
         ""},
        {"a damaged store loads as none, and the next save replaces it whole",
         Action::DamagedStore,
         {},
         kUnchanged,
         kUnchanged,
         kNoSuchCase,
         kUnchanged,
         "The registry hands over a key whole or not at all: only single values can be bad, as above. The key file "
         "also keeps the damaged file aside as settings.ini.corrupt, which its own tests check."},
    };
}

// The reference returned points into `c`, so the case must outlive it. The browser's branch leaves
// the switch for the final return, which gives the function a result on every path.
const Outcome& OutcomeOn(const StoreCase& c, StoreBackend backend) {
    switch (backend) {
        case StoreBackend::Headless:
            return c.headless;
        case StoreBackend::KeyFile:
            return c.keyFile;
        case StoreBackend::Registry:
            return c.registry;
        case StoreBackend::Browser:
            break;
    }
    return c.browser;
}

// Bytes outside printable ASCII as \xNN, so a failure reads the same on every console.
std::string Printable(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        // Where char is signed, a Cyrillic byte such as 0xA8 would be negative and print with its
        // sign extended; as an unsigned byte it gives \xA8.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            // An escape takes five bytes: the backslash, the x, two digits and the NUL.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    return shown;
}

// One case's run on one backend, collecting its failures.
struct CaseRun {
    // Holds references to the seeder and to the result's failure list, so it must not outlive
    // either. Its methods can be const and still add failures, because the list itself lies
    // outside.
    const char* what;
    StoreSeeder& seeder;
    std::vector<std::string>& failures;

    void Fail(const std::string& message) const { failures.push_back(std::string(what) + ": " + message); }

    // The game's fields hold their initial values but for `changes`.
    void ExpectFields(const StoreSnapshot& changes, const char* when) const {
        // The actual fields must be copied before the reset, which wipes the game's records to
        // obtain the initial values. The caller is left with initial fields, not the loaded ones.
        const StoreSnapshot actual = SnapshotOfFields();
        ResetGameState();
        StoreSnapshot expected = SnapshotOfFields();
        // Laying the changes over a full set of initial values checks the untouched fields too:
        // with {"Speed", "-5"} expected, a load that also altered Left would fail.
        for (const auto& [name, value] : changes) {
            expected[name] = value;
        }
        for (const auto& [name, value] : expected) {
            const auto found = actual.find(name);
            const std::string shown = found != actual.end() ? found->second : "<none>";
            if (shown != value) {
                Fail(std::string(when) + ", " + name + " is \"" + Printable(shown) + "\", expected \"" +
                     Printable(value) + "\"");
            }
        }
    }

    void Load(const StoreSnapshot& changes, const char* when) const {
        // Without the reset, a value left by an earlier step could pass for a loaded one, and
        // short registry data would mix with the wrong bytes.
        ResetGameState();
        LoadSettings();
        ExpectFields(changes, when);
    }

    void SaveAndLoad(const StoreSnapshot& values) const {
        ResetGameState();
        SetFieldsFrom(values);
        // A failed save is recorded and the load still runs, so one fault can add several lines to
        // the failures.
        if (!SaveSettings()) {
            Fail("the save failed");
        }
        // Load resets the fields first, so the values just set cannot satisfy the check; they have
        // to come back from the store.
        Load(values, "after the save");
    }
};

// A save of other values straight through the store calls, since the shell's would show its error box.
bool SaveOtherValues() {
    // A store that cannot even be opened for writing counts as a failed save, just like a commit
    // that fails.
    if (!PlatformBeginStoreWrite()) {
        return false;
    }
    // Both values differ from the seeded 44 and the Cyrillic name, so a write that reaches the old
    // store shows up in the load afterwards.
    PlatformWriteStoreNumber("Speed", 10);
    PlatformWriteStoreText("Name0", "Other");
    return PlatformCommitStoreWrite();
}

void RunCase(const StoreCase& c, const StoreSnapshot& outcome, const CaseRun& run) {
    // Each case starts with no store, so nothing is carried over from the one before; a round
    // trip, which seeds nothing, then writes the first store itself.
    run.seeder.RemoveStore();
    switch (c.action) {
        case Action::Load:
            run.seeder.Seed(c.seeded);
            run.Load(outcome, "loaded");
            break;
        case Action::RoundTrip:
            run.SaveAndLoad(outcome);
            break;
        case Action::FailedSave:
            run.seeder.Seed(c.seeded);
            // Failing is switched on after the seeding, because the values seeded last are the
            // ones that must survive.
            run.seeder.FailSaves(true);
            if (SaveOtherValues()) {
                run.Fail("the save did not fail");
            }
            // Saves have to work again before this case ends, or the later cases that save would
            // fail as well.
            run.seeder.FailSaves(false);
            run.Load(outcome, "after the failed save");
            break;
        case Action::DamagedStore:
            run.seeder.DamageStore();
            run.Load(outcome, "loaded");
            // The outcome describes the damaged load, where nothing is read; the save that follows
            // has to bring back a full set of values, so it uses its own.
            run.SaveAndLoad(EveryValue());
            break;
    }
}

}  // namespace

StoreConformance RunStoreConformance(StoreBackend backend, StoreSeeder& seeder) {
    StoreConformance result = {0, {}};
    for (const StoreCase& c : StoreCases()) {
        const Outcome& outcome = OutcomeOn(c, backend);
        // This tests whether the system has the case, not whether its outcome is empty: kUnchanged
        // passes. Of the 17 cases, the headless store and the browser run 12, the key file 13 and
        // the registry 15.
        if (!outcome) {
            continue;
        }
        RunCase(c, *outcome, CaseRun{c.what, seeder, result.failures});
        ++result.casesRun;
    }
    // Leaves neither a store nor changed fields behind for whatever runs next in the same process.
    seeder.RemoveStore();
    ResetGameState();
    return result;
}
