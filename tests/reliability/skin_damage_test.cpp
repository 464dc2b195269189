// Damaged skin files on disk chosen in the settings during play: the error box, the settings dialog again, and the
// skin in use kept whole until a loadable one is named; then the frames go on.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "shell/frame_loop.h"
#include "core/game_state.h"
#include "render/skin.h"
#include "tests/support/shell_test.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNobody = 65534;

std::string TestSkinPath() {
    return std::string(TAVRIK_TEST_SKIN_FOLDER) + "/" + kTestSkin;
}

std::string TestSkinBytes() {
    std::ifstream in(TestSkinPath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

struct DamagedSkin {
    const char* what;
    std::function<void(const fs::path&)> make;
};

const DamagedSkin kDamagedSkins[] = {
    {"an empty file", [](const fs::path& path) { Write(path, ""); }},
    {"the first half of a good skin",
     [](const fs::path& path) {
         const std::string bytes = TestSkinBytes();
         Write(path, bytes.substr(0, bytes.size() / 2));
     }},
    {"a good skin with its last byte gone",
     [](const fs::path& path) {
         const std::string bytes = TestSkinBytes();
         Write(path, bytes.substr(0, bytes.size() - 1));
     }},
    {"a folder", [](const fs::path& path) { fs::create_directory(path); }},
    {"a named pipe, which would block a reader",
     [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
    {"a link to itself", [](const fs::path& path) { fs::create_symlink(path.filename(), path); }},
    {"a sparse file of 4 GiB",
     [](const fs::path& path) {
         Write(path, TestSkinBytes());
         fs::resize_file(path, 4ull << 30);
     }},
};

// The player names `path` in the settings during play; the loader must refuse it, keep the skin, and ask again,
// where the player names the test skin; the frames then go on.
void ExpectRefusedDuringPlay(const std::string& path, const std::string& what) {
    const SkinAssets inUse = skinAssets;
    const size_t boxes = HeadlessErrorBoxes().size();
    bool keptWhileAsking = false;
    HeadlessAnswerDialog([path](HeadlessDialog* dialog) {
        dialog->values.SetText(kSkinEdit, path);
        HeadlessClick(dialog, kIdOk);
    });
    HeadlessAnswerDialog([&](HeadlessDialog* dialog) {
        keptWhileAsking =
            skinAssets.background.pixels == inUse.background.pixels && skinAssets.font.pixels == inUse.font.pixels;
        dialog->values.SetText(kSkinEdit, kTestSkin);
        HeadlessClick(dialog, kIdOk);
    });
    MoveMouseAndClick(300, 130);  // Settings
    EXPECT_EQ(HeadlessErrorBoxes().size(), boxes + 1) << what;
    EXPECT_TRUE(keptWhileAsking) << what;
    EXPECT_EQ(skinAssets.items.pixels, inUse.items.pixels) << what;
    EXPECT_STREQ(settings.skinFile, kTestSkin) << what;
    RunFrame();
}

class SkinDamage : public SkinnedShellTest {
protected:
    void SetUp() override {
        SkinnedShellTest::SetUp();
        folder = fs::temp_directory_path() / ("tavrik-skin-damage-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
        SkinnedShellTest::TearDown();
    }
    fs::path folder;
};

TEST_F(SkinDamage, DamagedFilesAreRefusedAndTheSkinInUseStays) {
    StartTheGame();
    for (const DamagedSkin& c : kDamagedSkins) {
        const fs::path path = folder / (std::string(c.what).substr(0, 12) + ".dll");
        c.make(path);
        ExpectRefusedDuringPlay(path.string(), c.what);
    }
    EXPECT_EQ(ExitCodeOf([] { SendKey(Key::Escape); }), 0);
    EXPECT_EQ(HeadlessStoredText("Skin"), kTestSkin);
}

// Root reads every file, so the unreadable case runs in a child that has become another user.
TEST_F(SkinDamage, AFileTheUserCannotReadIsRefused) {
    const fs::path path = folder / "unreadable.dll";
    Write(path, TestSkinBytes());
    fs::permissions(path, fs::perms::none);
    if (geteuid() != 0) {
        StartTheGame();
        ExpectRefusedDuringPlay(path.string(), "unreadable");
        return;
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The test skins' folder is readable by anyone; the damaged one's folder must be reachable too.
        const bool dropped = chmod(folder.c_str(), 0755) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
        if (!dropped) {
            _exit(3);
        }
        StartTheGame();
        ExpectRefusedDuringPlay(path.string(), "unreadable");
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) {
        GTEST_SKIP() << "cannot become another user to make permissions bite";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's failures are printed above";
}

}  // namespace
