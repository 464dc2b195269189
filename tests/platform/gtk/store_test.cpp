// The key-file store: values round-trip in the shell's order, bad values read as missing, a broken file is kept,
// and the store cases every backend runs.
#include <gtest/gtest.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "tests/support/store_conformance.h"

namespace {

// The start of a PNG file, which no key file begins with.
constexpr char kPicture[] = "\x89PNG\r\n\x1A\n";

// GLib reads XDG_CONFIG_HOME once per process, so every case shares one folder and empties it first.
class GtkStoreTest : public testing::Test {
protected:
    // Runs before any case of this suite, so the variable is set by the time these cases make the
    // store look for its folder. The path is copied, so GLib's buffer can be freed at once.
    static void SetUpTestSuite() {
        gchar* folder = g_dir_make_tmp("tavrik-store-XXXXXX", nullptr);
        configHome = folder;
        g_free(folder);
        g_setenv("XDG_CONFIG_HOME", configHome.c_str(), TRUE);
    }

    // g_rmdir removes only empty folders, so the order is from the inside out: the files, the
    // store's folder, then the temporary one.
    static void TearDownTestSuite() {
        RemoveStoreFiles();
        g_rmdir(Path("").c_str());
        g_rmdir(configHome.c_str());
    }

    // Makes the folder again as well as emptying it, because the failed-save case removes it. The
    // unreadable-store case also calls this itself, once for each of its contents.
    void SetUp() override {
        RemoveStoreFiles();
        g_mkdir_with_parents(Path("").c_str(), 0700);
    }

    static void RemoveStoreFiles() {
        g_remove(Path("settings.ini.corrupt").c_str());
        g_rmdir(Path("settings.ini.corrupt").c_str());
        g_remove(Path("settings.ini").c_str());
        g_rmdir(Path("settings.ini").c_str());
    }

    // An empty name gives the store's folder itself, with a trailing slash.
    static std::string Path(const std::string& name) { return configHome + "/tavrik/" + name; }

    // Replaces the whole file. ASSERT_TRUE returns from the function it stands in, so a helper
    // that uses it must return void.
    static void WriteFile(const std::string& contents) {
        ASSERT_TRUE(g_file_set_contents(Path("settings.ini").c_str(), contents.data(),
                                        static_cast<gssize>(contents.size()), nullptr));
    }

    // A file's contents, "<missing>" or "<folder>".
    static std::string ReadFile(const std::string& name) {
        if (g_file_test(Path(name).c_str(), G_FILE_TEST_IS_DIR)) {
            return "<folder>";
        }
        gchar* contents = nullptr;
        gsize length = 0;
        if (!g_file_get_contents(Path(name).c_str(), &contents, &length, nullptr)) {
            return "<missing>";
        }
        std::string text(contents, length);
        g_free(contents);
        return text;
    }

    // One full write session. The number goes before the text, and the cases compare the file's
    // lines in that order.
    static void SaveNumberAndText(int32_t number, const char* text) {
        ASSERT_TRUE(PlatformBeginStoreWrite());
        PlatformWriteStoreNumber("Top", number);
        PlatformWriteStoreText("LastName", text);
        ASSERT_TRUE(PlatformCommitStoreWrite());
    }

    static std::string configHome;

    // The key file's forms of the seeded values: numbers in decimal, texts in UTF-8.
    class KeyFileSeeder : public StoreSeeder {
    public:
        void RemoveStore() override { RemoveStoreFiles(); }

        // Writes a complete file, so nothing seeded earlier stays. Speed with the number 44
        // becomes the line Speed=44 under the group.
        void Seed(const std::vector<SeededValue>& values) override {
            std::string contents = "[Tavrik]\n";
            for (const SeededValue& value : values) {
                contents += value.name + "=" + KeyFileText(value) + "\n";
            }
            WriteFile(contents);
        }

        void DamageStore() override { WriteFile(kPicture); }

        // Writing any byte to a file fails with EFBIG, for root too; reading is not limited.
        void FailSaves(bool fail) override {
            if (fail) {
                // The limits are kept for the later call with false, so a call with true must come
                // first.
                ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &fileSizeLimit), 0);
                // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it
                // lets the write return an error that the store can report.
                std::signal(SIGXFSZ, SIG_IGN);
                // Only the soft limit drops to 0. The hard one stays, because a process without
                // privileges may raise its soft limit back no further than the hard limit.
                const rlimit none = {0, fileSizeLimit.rlim_max};
                ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
            } else {
                ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &fileSizeLimit), 0);
            }
        }

    private:
        static std::string KeyFileText(const SeededValue& value) {
            switch (value.form) {
                case SeededValue::Form::Number:
                    return std::to_string(value.number);
                case SeededValue::Form::Text: {
                    // g_convert returns null for bytes it cannot convert; the marker text then
                    // stands in the file, and g_free accepts the null.
                    gchar* utf8 = g_convert(value.bytes.data(), static_cast<gssize>(value.bytes.size()), "UTF-8",
                                            "WINDOWS-1251", nullptr, nullptr, nullptr);
                    std::string text = utf8 != nullptr ? utf8 : "<not convertible>";
                    g_free(utf8);
                    return text;
                }
                case SeededValue::Form::KeyFileValue:
                    return value.bytes;
                case SeededValue::Form::RegistryData:
                    break;
            }
            // Only RegistryData gets here. The table gives such cases no key-file outcome, so
            // seeding one means that the table is wrong.
            ADD_FAILURE() << value.name << ": a key file has no registry data";
            return "";
        }

        rlimit fileSizeLimit = {};
    };
};

std::string GtkStoreTest::configHome;

TEST_F(GtkStoreTest, ValuesRoundTripInWriteOrderWithTextsAsUtf8) {
    SaveNumberAndText(-7, "\xC0\xED\xFF");  // "Аня" in Windows-1251
    EXPECT_EQ(ReadFile("settings.ini"), "[Tavrik]\nTop=-7\nLastName=Аня\n");

    ASSERT_TRUE(PlatformOpenStoreForReading());
    int32_t number = 0;
    std::string text;
    EXPECT_TRUE(PlatformReadStoreNumber("Top", &number));
    EXPECT_EQ(number, -7);
    EXPECT_TRUE(PlatformReadStoreText("LastName", &text));
    EXPECT_EQ(text, std::string("\xC0\xED\xFF") + '\0');
    EXPECT_FALSE(PlatformReadStoreNumber("Speed", &number));
    EXPECT_EQ(number, -7);
    PlatformCloseStore();
}

TEST_F(GtkStoreTest, NumbersMustBeWholeSigned32BitDecimals) {
    const struct {
        const char* stored;
        bool valid;
        int32_t value;
    } cases[] = {
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"0", true, 0},
        {"2147483648", false, 0},
        {"12px", false, 0},
        {"", false, 0},
        {"0x10", false, 0},
        {"1.5", false, 0},
    };
    for (const auto& c : cases) {
        WriteFile(std::string("[Tavrik]\nSpeed=") + c.stored + "\n");
        ASSERT_TRUE(PlatformOpenStoreForReading());
        // No case expects 99, so it shows whether a refused read touched the number. For
        // 2147483648, one past INT32_MAX, the read must return false and leave 99.
        int32_t number = 99;
        const bool read = PlatformReadStoreNumber("Speed", &number);
        PlatformCloseStore();
        EXPECT_EQ(read, c.valid) << c.stored;
        EXPECT_EQ(number, c.valid ? c.value : 99) << c.stored;
    }
}

// A text comes back whole with its NUL, whatever its length (the shell decides what fits), in Windows-1251.
TEST_F(GtkStoreTest, TextsComeBackWholeWithTheirNulAndUnknownCharactersAsQuestionMarks) {
    WriteFile("[Tavrik]\nLong=" + std::string(300, 'x') + "\nForeign=a€b中\nLatin1=caf\xE9\n");
    const struct {
        const char* name;
        bool readable;
        std::string stored;
    } cases[] = {
        {"Long", true, std::string(300, 'x') + '\0'},
        // The euro sign is in Windows-1251, the Chinese character is not.
        {"Foreign", true, std::string("a\x88") + "b?" + '\0'},
        {"Latin1", false, "unchanged"},  // not UTF-8
        {"Missing", false, "unchanged"},
    };
    ASSERT_TRUE(PlatformOpenStoreForReading());
    for (const auto& c : cases) {
        std::string text = "unchanged";
        EXPECT_EQ(PlatformReadStoreText(c.name, &text), c.readable) << c.name;
        EXPECT_EQ(text, c.stored) << c.name;
    }
    PlatformCloseStore();
}

// A store that is not there, or cannot be read, opens as none, as on a first run; the next save keeps what was in
// the way aside as settings.ini.corrupt before it writes the new store.
TEST_F(GtkStoreTest, AStoreThatCannotBeReadIsAFirstRunAndIsKeptAsideBeforeTheNextSave) {
    const struct {
        const char* what;
        void (*place)();
        const char* keptAside;
    } cases[] = {
        {"no store", [] {}, "<missing>"},
        {"no group line", [] { WriteFile("no group line\n"); }, "no group line\n"},
        {"a picture", [] { WriteFile(kPicture); }, kPicture},
        {"a folder", [] { ASSERT_EQ(g_mkdir(Path("settings.ini").c_str(), 0700), 0); }, "<folder>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.place();
        EXPECT_FALSE(PlatformOpenStoreForReading());
        SaveNumberAndText(3, "y");
        EXPECT_EQ(ReadFile("settings.ini.corrupt"), c.keptAside);
        EXPECT_EQ(ReadFile("settings.ini"), "[Tavrik]\nTop=3\nLastName=y\n");
    }
}

TEST_F(GtkStoreTest, FailedSaveReportsFalseAndWritesNothing) {
    const std::string folder = configHome + "/tavrik";
    ASSERT_EQ(g_rmdir(folder.c_str()), 0);
    ASSERT_TRUE(g_file_set_contents(folder.c_str(), "in the way", -1, nullptr));  // the store's folder cannot exist
    // Beginning succeeds even here; the commit is what must report the failure.
    ASSERT_TRUE(PlatformBeginStoreWrite());
    PlatformWriteStoreNumber("Top", 9);
    EXPECT_FALSE(PlatformCommitStoreWrite());
    gchar* contents = nullptr;
    ASSERT_TRUE(g_file_get_contents(folder.c_str(), &contents, nullptr, nullptr));
    EXPECT_STREQ(contents, "in the way");
    g_free(contents);
    // The file has to go, or the next SetUp could not make the folder.
    g_remove(folder.c_str());
}

TEST_F(GtkStoreTest, RunsTheStoreCasesOfEveryBackend) {
    KeyFileSeeder seeder;
    const StoreConformance result = RunStoreConformance(StoreBackend::KeyFile, seeder);
    for (const std::string& failure : result.failures) {
        ADD_FAILURE() << failure;
    }
    RecordProperty("cases", result.casesRun);
}

}  // namespace
