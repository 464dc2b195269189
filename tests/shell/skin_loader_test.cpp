// Loading the skin: the folders searched, the error box and settings dialog until a loadable name is given, and
// the skin in use kept whole meanwhile.
#include "shell/skin_loader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "platform/common/cp1251.h"
#include "render/pe_image.h"
#include "render/skin.h"
#include "render/skin_format.h"
#include "render/frame.h"
#include "shell/back_buffer.h"
#include "shell/frame_inputs.h"
#include "shell/frame_loop.h"
#include "tests/support/test_directory.h"
#include "tests/support/shell_test.h"
#include "tools/resource_dll.h"

namespace {

constexpr char kSkinErrorText[] =
    "\xCD\xE5 \xEC\xEE\xE3\xF3 \xE7\xE0\xE3\xF0\xF3\xE7\xE8\xF2\xFC \xE1\xE8\xE1\xEB\xE8\xEE\xF2\xE5\xEA\xF3 "
    "\xF0\xE5\xF1\xF3\xF0\xF1\xEE\xE2\n"
    "\xCF\xF0\xEE\xE2\xE5\xF0\xFC\xF2\xE5 \xED\xE0\xEB\xE8\xF7\xE8\xE5 \xF4\xE0\xE9\xEB\xE0 \xE2 \xF2\xE5\xEA\xF3\xF9"
    "\xE5\xEC \xEA\xE0\xF2\xE0\xEB\xEE\xE3\xE5.\n"
    "\n"
    "\xCF\xF0\xEE\xE2\xE5\xF0\xFC\xF2\xE5 \xEF\xF0\xE0\xE2\xE8\xEB\xFC\xED\xEE\xF1\xF2\xFC \xF3\xEA\xE0\xE7\xE0\xED"
    "\xE8\xFF \xE8\xEC\xE5\xED\xE8 \xF4\xE0\xE9\xEB\xE0.";

bool SameBitmap(const Bitmap& a, const Bitmap& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

bool SameSkin(const SkinAssets& a, const SkinAssets& b) {
    for (int i = 0; i < 6; ++i) {
        if (a.colors[i] != b.colors[i]) {
            return false;
        }
    }
    return SameBitmap(a.background, b.background) && SameBitmap(a.controls, b.controls) &&
           SameBitmap(a.deadScreen, b.deadScreen) && SameBitmap(a.font, b.font) && SameBitmap(a.items, b.items);
}

SkinAssets ReadTestSkin(const char* name) {
    SkinAssets skin;
    std::string problem;
    EXPECT_TRUE(ReadSkinFile(std::string(TAVRIK_TEST_SKIN_FOLDER) + "/" + name, &skin, &problem)) << problem;
    return skin;
}

// The player types `name` into the settings dialog and presses OK.
DialogAnswer TypeSkinAndOk(const char* name) {
    return [name](HeadlessDialog* dialog) {
        dialog->values.SetText(kSkinEdit, name);
        HeadlessClick(dialog, kIdOk);
    };
}

class SkinLoader : public SkinnedShellTest {};

std::string To1251(const std::string& utf8) {
    char text[256];
    cp1251::FromUtf8(utf8.c_str(), text, sizeof text);
    return text;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The test skin rebuilt with the resource `name` left out, or with `damage` in its place when that is not empty.
std::vector<uint8_t> TestSkinWith(const std::string& name, const std::vector<uint8_t>& damage) {
    const std::vector<uint8_t> file = ReadBytes(std::string(TAVRIK_TEST_SKIN_FOLDER) + "/" + kTestSkin);
    PeImage image;
    std::string problem;
    EXPECT_TRUE(OpenPeImage(ByteView{file.data(), file.size()}, &image, &problem)) << problem;
    std::vector<ResourceEntry> resources;
    std::vector<std::pair<ResourceKey, std::string>> keys;
    for (const SkinPictureFormat& picture : kSkinPictures) {
        keys.emplace_back(ResourceKey{kResourceTypeBitmap, ""}, picture.resourceName);
    }
    keys.emplace_back(ResourceKey{0, kSkinColorsType}, kSkinColorsName);
    for (const auto& [type, resource] : keys) {
        ByteView data;
        EXPECT_TRUE(FindPeResource(image, type, ResourceKey{0, resource}, &data, &problem)) << problem;
        if (resource != name) {
            resources.push_back({type, {0, resource}, {data.data, data.data + data.size}});
        } else if (!damage.empty()) {
            resources.push_back({type, {0, resource}, damage});
        }
    }
    return BuildResourceDll(resources);
}

// Each refused file says why in one more line of the error box, and on standard error with its name.
TEST_F(SkinLoader, ARefusedSkinIsToldWhyInTheErrorBoxAndOnStandardError) {
    const std::string folder = FreshTestDirectory();
    std::filesystem::create_directory(folder + "/folder.dll");
    WriteBytes(folder + "/notes.dll", {'s', 'k', 'i', 'n'});
    WriteBytes(folder + "/no-items.dll", TestSkinWith("ITEMS", {}));
    WriteBytes(folder + "/bad-font.dll", TestSkinWith("FONT", std::vector<uint8_t>(40, 7)));
    WriteBytes(folder + "/no-colors.dll", TestSkinWith("COLORS", {}));
    WriteBytes(folder + "/few-colors.dll", TestSkinWith("COLORS", std::vector<uint8_t>(20, 1)));
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"gone.dll", "Причина: файл не найден."},
        {"folder.dll", "Причина: файл не удаётся прочитать."},
        {"notes.dll", "Причина: файл не является библиотекой ресурсов."},
        {"no-items.dll", "Причина: в файле нет картинки ITEMS."},
        {"bad-font.dll", "Причина: картинка FONT повреждена."},
        {"no-colors.dll", "Причина: в файле нет таблицы цветов."},
        {"few-colors.dll", "Причина: таблица цветов повреждена."},
    };
    for (const Case& c : cases) {
        ResetEverything();
        OfferTestSkins();
        const std::string path = folder + "/" + c.file;
        HeadlessAnswerDialog(TypeSkinAndOk(kTestSkin));
        LoadSkin(path.c_str());
        ASSERT_EQ(HeadlessErrorBoxes().size(), 1u) << c.file;
        EXPECT_EQ(HeadlessErrorBoxes()[0].text, std::string(kSkinErrorText) + "\n\n" + To1251(c.reason)) << c.file;
        ASSERT_EQ(HeadlessDiagnostics().size(), 1u) << c.file;
        const std::string& diagnostic = HeadlessDiagnostics()[0];
        EXPECT_EQ(diagnostic.rfind("tavrik: " + path + ": " + To1251(c.reason) + " (", 0), 0u) << diagnostic;
        EXPECT_TRUE(SameSkin(skinAssets, ReadTestSkin(kTestSkin))) << c.file;
    }
}

// A backend that keeps the skins the player hands over asks first whether the loader would take the file: the answer
// is the loader's own, for a skin, for each kind of refusal, and for a skin grown past the largest file it reads.
TEST_F(SkinLoader, TheLoadableSkinQuestionAnswersAsTheLoaderDoes) {
    const std::string folder = FreshTestDirectory();
    const std::vector<uint8_t> skin = ReadBytes(std::string(TAVRIK_TEST_SKIN_FOLDER) + "/" + kTestSkin);
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> files = {
        {"skin.dll", skin},
        {"notes.dll", {'s', 'k', 'i', 'n'}},
        {"no-items.dll", TestSkinWith("ITEMS", {})},
        {"bad-font.dll", TestSkinWith("FONT", std::vector<uint8_t>(40, 7))},
        {"few-colors.dll", TestSkinWith("COLORS", std::vector<uint8_t>(20, 1))},
    };
    for (const auto& [name, bytes] : files) {
        ResetEverything();
        OfferTestSkins();
        WriteBytes(folder + "/" + name, bytes);
        HeadlessAnswerDialog(TypeSkinAndOk(kTestSkin));
        LoadSkin((folder + "/" + name).c_str());
        EXPECT_EQ(IsLoadableSkinFile(bytes), HeadlessErrorBoxes().empty()) << name;
    }
    EXPECT_TRUE(IsLoadableSkinFile(skin));
    std::vector<uint8_t> grown = skin;
    grown.resize(kMostSkinFileBytes + 1);
    EXPECT_FALSE(IsLoadableSkinFile(grown));
}

// As the Windows loader does, a name without an extension means a .dll; a name with one is taken as it is. Only the
// file's own name counts: a dot in a folder's name is no extension.
TEST_F(SkinLoader, ANameWithoutAnExtensionMeansADll) {
    OfferTestSkins();
    LoadSkin("other-test-skin");
    EXPECT_TRUE(HeadlessErrorBoxes().empty());
    EXPECT_TRUE(SameSkin(skinAssets, ReadTestSkin(kOtherTestSkin)));

    struct Case {
        const char* file;   // the test skin written under this name
        const char* given;  // the name the game is given
        bool loads;
    };
    const Case cases[] = {
        {"skin.v2", "skin.v2", true},
        {"plain", "plain", false},  // looked for as plain.dll
        {"skins.d/myskin.dll", "skins.d/myskin", true},
        {"skins.d/myskin", "skins.d/myskin", false},
    };
    for (const Case& c : cases) {
        const std::string folder = FreshTestDirectory();
        std::filesystem::create_directory(folder + "/skins.d");
        WriteBytes(folder + "/" + c.file, ReadBytes(std::string(TAVRIK_TEST_SKIN_FOLDER) + "/" + kTestSkin));
        const size_t boxes = HeadlessErrorBoxes().size();
        if (!c.loads) {
            HeadlessAnswerDialog(TypeSkinAndOk("other-test-skin"));  // the settings dialog after the error box
        }
        LoadSkin((folder + "/" + c.given).c_str());
        EXPECT_EQ(HeadlessErrorBoxes().size(), boxes + (c.loads ? 0 : 1)) << c.given;
        EXPECT_TRUE(SameSkin(skinAssets, ReadTestSkin(c.loads ? kTestSkin : kOtherTestSkin))) << c.given;
    }
}

TEST_F(SkinLoader, AMissingSkinAtStartUpAsksUntilALoadableNameIsGiven) {
    HeadlessSeedText("Skin", "missing.dll");
    HeadlessAnswerDialog([](HeadlessDialog* dialog) { HeadlessClick(dialog, kIdCancel); });
    HeadlessAnswerDialog(TypeSkinAndOk(kTestSkin));
    StartTheGame();

    ASSERT_EQ(HeadlessErrorBoxes().size(), 2u);  // Cancel keeps the name, so the loader asks again
    for (const ErrorBox& box : HeadlessErrorBoxes()) {
        EXPECT_EQ(box.text, std::string(kSkinErrorText) + "\n\n" + To1251("Причина: файл не найден."));
        EXPECT_FALSE(box.ownedByMainWindow);
    }
    ASSERT_EQ(HeadlessDialogRuns().size(), 2u);
    for (const DialogRun& run : HeadlessDialogRuns()) {
        EXPECT_EQ(run.id, kSettingsDialog);
        EXPECT_FALSE(run.ownedByMainWindow);
    }
    EXPECT_TRUE(SameSkin(skinAssets, ReadTestSkin(kTestSkin)));
    EXPECT_EQ(ExitCodeOf([] { SendKey(Key::Escape); }), 0);
    EXPECT_EQ(HeadlessStoredText("Skin"), kTestSkin);
}

// The loop would otherwise show the box and the dialog again for ever; the store is saved whole on the way out.
TEST_F(SkinLoader, AQuitDuringTheLoopEndsTheGameThroughTheSavingExit) {
    struct Case {
        const char* during;
        int dialogRuns;
    };
    for (const Case& quit : {Case{"the error box", 0}, Case{"the settings dialog", 1}}) {
        SCOPED_TRACE(quit.during);
        ResetEverything();
        HeadlessSeedText("Skin", "missing.dll");
        if (quit.dialogRuns == 0) {
            HeadlessRequestQuit(nullptr);
        } else {
            HeadlessAnswerDialog([](HeadlessDialog* dialog) {
                dialog->values.SetText(kSkinEdit, kTestSkin);  // not taken: the dialog was cancelled
                HeadlessRequestQuit(dialog);
            });
        }
        EXPECT_EQ(ExitCodeOf(StartTheGame), 0);
        EXPECT_EQ(HeadlessErrorBoxes().size(), 1u);
        EXPECT_EQ(HeadlessDialogRuns().size(), static_cast<size_t>(quit.dialogRuns));
        EXPECT_EQ(HeadlessStoredText("Skin"), "missing.dll");
        EXPECT_EQ(HeadlessStoredValueCount(), 26u);
    }
}

TEST_F(SkinLoader, OnlyABareNameIsLookedForInTheSkinFolders) {
    OfferTestSkins();
    LoadSkin(kTestSkin);
    EXPECT_TRUE(HeadlessErrorBoxes().empty());
    EXPECT_TRUE(SameSkin(skinAssets, ReadTestSkin(kTestSkin)));

    skinAssets = SkinAssets();
    const std::string withFolder = std::string("elsewhere/") + kTestSkin;
    HeadlessAnswerDialog(TypeSkinAndOk(kTestSkin));
    LoadSkin(withFolder.c_str());
    EXPECT_EQ(HeadlessErrorBoxes().size(), 1u);
    EXPECT_TRUE(SameSkin(skinAssets, ReadTestSkin(kTestSkin)));
}

// The game's own current folder, for a case that puts files there; set back when the case ends.
class InCurrentFolder {
public:
    explicit InCurrentFolder(const std::string& folder) : before(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    InCurrentFolder(const InCurrentFolder&) = delete;
    InCurrentFolder& operator=(const InCurrentFolder&) = delete;
    ~InCurrentFolder() { std::filesystem::current_path(before); }

private:
    std::filesystem::path before;
};

// A name is looked for in the current folder, then in each skin folder, and the first file of that name found is
// the one used. When that one is refused, the player is told why that file was refused, and the game does not
// quietly take a good file of the same name from a later folder.
TEST_F(SkinLoader, TheFirstFileFoundByNameIsUsedOrRefused) {
    const std::string root = FreshTestDirectory();
    const std::string current = root + "/current", first = root + "/first", second = root + "/second";
    for (const std::string& folder : {current, first, second}) {
        std::filesystem::create_directory(folder);
    }
    const InCurrentFolder inCurrent(current);
    const std::vector<uint8_t> wanted = ReadBytes(std::string(TAVRIK_TEST_SKIN_FOLDER) + "/" + kOtherTestSkin);
    const std::vector<uint8_t> shadowed = ReadBytes(std::string(TAVRIK_TEST_SKIN_FOLDER) + "/" + kTestSkin);
    const std::vector<uint8_t> noItems = TestSkinWith("ITEMS", {});
    const std::vector<uint8_t> notASkin = {'s', 'k', 'i', 'n'};
    const std::vector<uint8_t> none;
    const char* const loads = nullptr;
    struct Case {
        const char* what;
        std::vector<uint8_t> inCurrent, inFirst, inSecond;  // none: no such file there
        const char* reason;
    };
    const Case cases[] = {
        {"the current folder's first", wanted, shadowed, shadowed, loads},
        {"the first skin folder's next", none, wanted, shadowed, loads},
        {"a later folder's when the earlier lack it", none, none, wanted, loads},
        {"a damaged file in the current folder", noItems, shadowed, shadowed, "Причина: в файле нет картинки ITEMS."},
        {"no skin in the current folder", notASkin, shadowed, none, "Причина: файл не является библиотекой ресурсов."},
        {"a damaged file in the first skin folder", none, noItems, shadowed, "Причина: в файле нет картинки ITEMS."},
        {"a damaged file where no later folder has one", none, noItems, none, "Причина: в файле нет картинки ITEMS."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetEverything();
        // Behind them the test skins' folder, for the name the player types after a refusal.
        HeadlessSetSkinFolders({first + "/", second + "/", std::string(TAVRIK_TEST_SKIN_FOLDER) + "/"});
        const std::pair<const std::string&, const std::vector<uint8_t>&> files[] = {
            {current, c.inCurrent}, {first, c.inFirst}, {second, c.inSecond}};
        for (const auto& [folder, bytes] : files) {
            std::filesystem::remove(folder + "/shared.dll");
            if (!bytes.empty()) {
                WriteBytes(folder + "/shared.dll", bytes);
            }
        }
        if (c.reason != loads) {
            HeadlessAnswerDialog(TypeSkinAndOk(kOtherTestSkin));
        }
        LoadSkin("shared.dll");
        std::vector<std::string> boxes;
        for (const ErrorBox& box : HeadlessErrorBoxes()) {
            boxes.push_back(box.text);
        }
        if (c.reason == loads) {
            EXPECT_TRUE(boxes.empty());
        } else {
            EXPECT_EQ(boxes, std::vector<std::string>{std::string(kSkinErrorText) + "\n\n" + To1251(c.reason)});
        }
        EXPECT_TRUE(SameSkin(skinAssets, ReadTestSkin(kOtherTestSkin)));
    }
}

TEST_F(SkinLoader, AFullPathLoadsAsGiven) {
    const std::string path = std::string(TAVRIK_TEST_SKIN_FOLDER) + "/" + kOtherTestSkin;
    LoadSkin(path.c_str());
    EXPECT_TRUE(HeadlessErrorBoxes().empty());
    EXPECT_TRUE(SameSkin(skinAssets, ReadTestSkin(kOtherTestSkin)));
}

TEST_F(SkinLoader, ACyrillicNameOpensTheFileOfThatName) {
    const std::string folder = FreshTestDirectory();
    WriteBytes(folder + "/шкурка.dll", ReadBytes(std::string(TAVRIK_TEST_SKIN_FOLDER) + "/" + kOtherTestSkin));
    HeadlessSetSkinFolders({folder + "/"});
    LoadSkin(To1251("шкурка").c_str());
    EXPECT_TRUE(HeadlessErrorBoxes().empty());
    EXPECT_TRUE(SameSkin(skinAssets, ReadTestSkin(kOtherTestSkin)));
}

// A player who has fixed a skin file takes it in with OK, without typing another name.
TEST_F(SkinLoader, OkInTheSettingsReadsTheSkinAgainUnderTheSameName) {
    StartTheGame();
    const std::string folder = FreshTestDirectory();
    HeadlessSetSkinFolders({folder + "/"});
    WriteBytes(folder + "/mine.dll", ReadBytes(std::string(TAVRIK_TEST_SKIN_FOLDER) + "/" + kTestSkin));
    HeadlessAnswerDialog(TypeSkinAndOk("mine.dll"));
    MoveMouseAndClick(300, 130);  // Settings
    ASSERT_TRUE(SameSkin(skinAssets, ReadTestSkin(kTestSkin)));

    WriteBytes(folder + "/mine.dll", ReadBytes(std::string(TAVRIK_TEST_SKIN_FOLDER) + "/" + kOtherTestSkin));
    HeadlessAnswerDialog([](HeadlessDialog* dialog) { HeadlessClick(dialog, kIdOk); });
    MoveMouseAndClick(300, 130);
    EXPECT_TRUE(SameSkin(skinAssets, ReadTestSkin(kOtherTestSkin)));
    EXPECT_TRUE(HeadlessErrorBoxes().empty());
}

TEST_F(SkinLoader, DuringPlayASkinThatDoesNotLoadLeavesTheOneInUseWhole) {
    StartTheGame();
    const SkinAssets first = skinAssets;
    const int32_t width = backBuffer.width;
    bool keptWhole = false;
    HeadlessAnswerDialog(TypeSkinAndOk("missing.dll"));
    HeadlessAnswerDialog([&](HeadlessDialog* dialog) {
        keptWhole = SameSkin(skinAssets, first);
        TypeSkinAndOk(kOtherTestSkin)(dialog);
    });
    MoveMouseAndClick(300, 130);  // Settings

    EXPECT_TRUE(keptWhole);
    ASSERT_EQ(HeadlessDialogRuns().size(), 2u);
    EXPECT_TRUE(HeadlessDialogRuns()[0].ownedByMainWindow);
    EXPECT_FALSE(HeadlessDialogRuns()[1].ownedByMainWindow);
    ASSERT_EQ(HeadlessErrorBoxes().size(), 1u);
    EXPECT_FALSE(HeadlessErrorBoxes()[0].ownedByMainWindow);
    // Every picture, the font and the colours change at once; the window keeps its size.
    EXPECT_TRUE(SameSkin(skinAssets, ReadTestSkin(kOtherTestSkin)));
    EXPECT_FALSE(SameSkin(skinAssets, first));
    EXPECT_EQ(backBuffer.width, width);
    EXPECT_STREQ(settings.skinFile, kOtherTestSkin);
}

// The test skins' backgrounds differ in size (590 x 290, 600 x 300). A desktop window keeps the first one's; a window
// that may follow the skin (a page's canvas) takes the new one. Either way every frame shown from then on is the
// whole frame at the window's size: nothing of the old size's picture or inputs is left in it.
TEST_F(SkinLoader, ANewSkinsSizeIsTakenOnlyByAWindowThatMayFollowIt) {
    struct Case {
        bool follows;
        int32_t width;
        int32_t height;
    };
    for (const Case& c : {Case{false, 590, 290}, Case{true, 600, 300}}) {
        SCOPED_TRACE(c.follows ? "a window that follows the skin" : "a desktop window");
        ResetEverything();
        HeadlessLetWindowFollowSkinSize(c.follows);
        StartTheGame();
        RunFrame();
        HeadlessAnswerDialog(TypeSkinAndOk(kOtherTestSkin));
        MoveMouseAndClick(300, 130);  // Settings
        ASSERT_TRUE(SameSkin(skinAssets, ReadTestSkin(kOtherTestSkin)));

        EXPECT_EQ(HeadlessWindowWidth(), c.width);
        EXPECT_EQ(HeadlessWindowHeight(), c.height);
        SendKey(Key::Enter);  // a run, so that later frames change only in part
        Bitmap whole = CreateBitmap(c.width, c.height);
        FrameInputs inputs;
        for (int frame = 1; frame <= 30; ++frame) {
            RunFrame();
            GatherFrameInputs(inputs);
            ComposeFrame(whole, skinAssets, inputs);
            const Bitmap& shown = HeadlessPresentedPicture();
            ASSERT_EQ(shown.width, c.width) << "frame " << frame;
            ASSERT_EQ(shown.height, c.height) << "frame " << frame;
            ASSERT_EQ(shown.pixels, whole.pixels) << "frame " << frame;
        }
        EXPECT_EQ(backBuffer.width, c.width);
    }
}

}  // namespace
