// Bad stores on disk, read by the real key-file store through the shell's load, then saved and read again.
#include <gtest/gtest.h>
#include <glib.h>
#include <glib/gstdio.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "core/game_state.h"
#include "shell/settings_store.h"
#include "tests/support/store_snapshot.h"

namespace {

namespace fs = std::filesystem;

// Runs a table of damaged or unusual settings files through LoadSettings and SaveSettings and
// compares the global game state with what each case lists. Each case writes its file into a
// freshly emptied folder, and its expected state is the reset state overlaid with the listed
// fields. The test then loads, saves, inspects the files on disk, resets the globals and loads
// again, so the last comparison depends on what the save wrote. Cases share the globals and the
// folder, so the order of these steps matters.
struct BadStore {
    std::string what;
    std::function<void(const std::string& path)> make;  // puts the bad store at path, or nothing
    StoreSnapshot loaded;                               // the fields that differ from the initial values
    bool keptAside;                                     // unreadable, so kept as a copy before the save
};

// The explicit length lets zero bytes and broken UTF-8 through unchanged. ASSERT_TRUE needs a void
// function and, on failure, leaves only this one.
void WriteBytes(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(g_file_set_contents(path.c_str(), bytes.data(), static_cast<gssize>(bytes.size()), nullptr));
}

// The text is captured by copy, because the maker runs long after the argument is gone.
std::function<void(const std::string&)> File(const std::string& contents) {
    return [contents](const std::string& path) { WriteBytes(path, contents); };
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated.
std::string Garbage(size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

// A group of valid values around the bad ones, so a case also shows that nothing valid is lost.
constexpr char kValid[] = "Score1=999\nLastName=Ann\n";
// What kValid adds to the initial values; change the two together.
const StoreSnapshot kValidLoaded = {{"Score1", "999"}, {"LastName", "Ann"}};

// Insert keeps an entry that is already there, so `more` can add fields but not override one: a
// second Score1 would leave 999.
StoreSnapshot With(StoreSnapshot fields, const StoreSnapshot& more) {
    fields.insert(more.begin(), more.end());
    return fields;
}

// The lines follow kValid in the same group, so a LastName among them repeats that key and takes
// the place of Ann.
std::function<void(const std::string&)> Values(const std::string& lines) {
    return File(std::string("[Tavrik]\n") + kValid + lines);
}

std::vector<BadStore> BadStores() {
    std::string manyKeys = "[Tavrik]\nScore1=999\n";
    // Pads past 4194304 bytes between Score1 and LastName, so both load only if the reader gets
    // through the whole file.
    for (int i = 0; manyKeys.size() < 4u << 20; ++i) {
        manyKeys += "Junk" + std::to_string(i) + "=" + std::string(40, 'j') + "\n";
    }
    manyKeys += "LastName=Ann\n";
    const std::string cyrillic15 = "АБВГДЕЖЗИЙКЛМНО";  // 30 bytes of UTF-8, 15 in the game's code page
    // A field not listed must come out at its initial value: 2147483648 is one above the 32-bit
    // maximum, so Score0 is absent from that case's list.
    std::vector<BadStore> cases = {
        {"no file", [](const std::string&) {}, {}, false},
        {"an empty file", File(""), {}, false},
        {"binary garbage", File(Garbage(4096)), {}, true},
        {"three megabytes of garbage", File(Garbage(3u << 20)), {}, true},
        {"four megabytes of other keys around the values", File(manyKeys), kValidLoaded, false},
        {"text where a number belongs", Values("Speed=fast\nScore2=12px\nTop=\n"), kValidLoaded, false},
        {"numbers where a text belongs", Values("Name0=12345\nSkin=42\n"),
         With(kValidLoaded, {{"Name0", "12345"}, {"Skin", "42"}}), false},
        {"a number past 32 bits", Values("Score0=2147483648\nScore2=-2147483649\n"), kValidLoaded, false},
        {"an odd style", Values("Style=266\n"), With(kValidLoaded, {{"Style", "266"}}), false},
        {"names of 15 bytes fit", Values("Name0=123456789012345\nName1=" + cyrillic15 + "\n"),
         With(kValidLoaded, {{"Name0", "123456789012345"},
                             {"Name1",
                              "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9"
                              "\xCA\xCB\xCC\xCD\xCE"}}),
         false},
        {"names of 16 bytes do not", Values("Name0=1234567890123456\nName1=" + cyrillic15 + "П\n"), kValidLoaded,
         false},
        {"a skin name of 30 bytes does not fit", Values("Skin=" + std::string(30, 's') + "\n"), kValidLoaded, false},
        {"a skin name of 29 bytes does", Values("Skin=" + std::string(29, 's') + "\n"),
         With(kValidLoaded, {{"Skin", std::string(29, 's')}}), false},
        {"a text that is not UTF-8", Values("Name0=ab\xFF\xFE\nLastName=\xC0\xE1\n"), {{"Score1", "999"}}, false},
        {"a key twice: the last one counts", Values("Score0=1\nScore0=2\n"), With(kValidLoaded, {{"Score0", "2"}}),
         false},
        {"a folder in place of the file",
         [](const std::string& path) { ASSERT_EQ(g_mkdir(path.c_str(), 0700), 0); },
         {},
         true},
    };
    // Each speed is expected back exactly as written, negative and zero included, so loading must
    // not clamp it.
    for (const char* speed : {"-5", "0", "200", "2147483647"}) {
        cases.push_back({std::string("speed ") + speed, Values(std::string("Speed=") + speed + "\n"),
                         With(kValidLoaded, {{"Speed", speed}}), false});
    }
    return cases;
}

// GLib reads XDG_CONFIG_HOME once per process, so all cases share one folder, emptied before each.
class BadStoreTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        gchar* folder = g_dir_make_tmp("tavrik-bad-store-XXXXXX", nullptr);
        configHome = folder;
        g_free(folder);
        // Has to precede the first load, as a later change would go unnoticed by GLib.
        g_setenv("XDG_CONFIG_HOME", configHome.c_str(), TRUE);
    }
    static void TearDownTestSuite() { fs::remove_all(configHome); }

    // Removing the whole folder also clears a .corrupt copy or a folder named settings.ini left by
    // the case before, which would upset the next checks.
    static void EmptyStoreFolder() {
        fs::remove_all(Folder());
        fs::create_directories(Folder());
    }

    static std::string Folder() { return configHome + "/tavrik"; }
    static std::string Path() { return Folder() + "/settings.ini"; }

    static std::string configHome;
};

std::string BadStoreTest::configHome;

// Resets the globals as a side effect, so the load that follows a call starts from the initial
// values.
StoreSnapshot Expected(const StoreSnapshot& changes) {
    ResetGameState();
    StoreSnapshot expected = SnapshotOfFields();
    for (const auto& [name, value] : changes) {
        expected[name] = value;
    }
    return expected;
}

std::string Contents(const std::string& path) {
    gchar* contents = nullptr;
    gsize length = 0;
    // The marker makes a missing copy show up as a plain mismatch in the comparison.
    if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr)) {
        return "<unreadable>";
    }
    std::string text(contents, length);
    g_free(contents);
    return text;
}

// The saved file is a key file holding the 26 values and nothing else.
void ExpectWholeStore(const std::string& path, const std::string& what) {
    GKeyFile* file = g_key_file_new();
    ASSERT_TRUE(g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_NONE, nullptr)) << what;
    gsize count = 0;
    // Only the count is wanted. If the group is missing the result is null, which g_strfreev
    // accepts, and the count stays 0.
    g_strfreev(g_key_file_get_keys(file, "Tavrik", &count, nullptr));
    EXPECT_EQ(count, 26u) << what;
    g_key_file_free(file);
}

TEST_F(BadStoreTest, EachLoadsByTheReadingRulesAndTheNextSaveKeepsEveryValidValue) {
    for (const BadStore& c : BadStores()) {
        EmptyStoreFolder();
        c.make(Path());
        // Read before the load and save, which may replace the file. It stays empty for a missing
        // file and for a folder.
        const std::string before = fs::is_regular_file(Path()) ? Contents(Path()) : "";
        const StoreSnapshot expected = Expected(c.loaded);

        LoadSettings();
        EXPECT_EQ(SnapshotOfFields(), expected) << c.what;
        ASSERT_TRUE(SaveSettings()) << c.what;

        ExpectWholeStore(Path(), c.what);
        EXPECT_EQ(fs::exists(Path() + ".corrupt"), c.keptAside) << c.what;
        // The folder case has no bytes to compare, so only the existence of its copy is checked.
        if (c.keptAside && !before.empty()) {
            EXPECT_EQ(Contents(Path() + ".corrupt"), before) << c.what;
        }
        // Without this reset, values still in memory could hide a field that the save lost.
        ResetGameState();
        LoadSettings();
        EXPECT_EQ(SnapshotOfFields(), expected) << c.what << ", read back";
    }
}

}  // namespace
