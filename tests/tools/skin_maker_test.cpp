// The skin maker: its colours file, BMP input, the program's errors, and its DLL as objdump reads it.
#include "tools/skin_maker.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "render/pe_image.h"
#include "render/skin.h"
#include "render/skin_format.h"
#include "tests/support/skin_fixtures.h"
#include "tests/support/test_directory.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A file that cannot be opened reads as an empty vector, not as an error, so the tests assert a
// successful run before they take its output as the expected bytes.
Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SkinMaker, ColoursFileSkipsCommentsAndBlankLines) {
    Colorref colors[6] = {};
    std::string problem;
    // One text holds the forms the parser must accept: a comment first and another in the middle,
    // a CRLF ending, an empty line, spaces around a colour, lower-case digits and a last line
    // without a newline.
    ASSERT_TRUE(ParseColors("; comment\n#FF0000\r\n\n  #00ff00  \n#0000FF\n;#FFFFFF\n#123456\n#ABCDEF\n#000001", colors,
                            &problem))
        << problem;
    // A COLORREF keeps red in its low byte and blue in its third, so the byte order is the reverse
    // of the text's: #123456 becomes 0x563412.
    const Colorref expected[6] = {0x0000FF, 0x00FF00, 0xFF0000, 0x563412, 0xEFCDAB, 0x010000};
    EXPECT_TRUE(std::equal(std::begin(colors), std::end(colors), std::begin(expected)));
}

TEST(SkinMaker, ColoursFileErrorsNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"#FF0000\n#FF0000\n#FF0000\n#FF0000\n#FF0000\n", "5 colours"},
        {"#FF0000\n#FF0000\n#FF0000\n#FF0000\n#FF0000\n#FF0000\n#FF0000\n", "line 7"},
        {"#FF0000\nFF0000\n", "line 2"},
        {"#FF00000\n", "line 1"},
        {"#GG0000\n", "line 1"},
        {"", "0 colours"},
    };
    for (const auto& [text, reason] : cases) {
        Colorref colors[6] = {};
        // Fresh for each case, so a message left by the case before cannot satisfy the search
        // below.
        std::string problem;
        EXPECT_FALSE(ParseColors(text, colors, &problem)) << text;
        EXPECT_NE(problem.find(reason), std::string::npos) << text << " -> " << problem;
    }
}

TEST(SkinMaker, BmpWithAGapBeforeThePixelsIsRepacked) {
    const Bytes dib = FixturePictureDib(3);
    Bytes file = BmpFile(dib);
    // The pixels normally start here: 14 bytes of file header, 40 of info header and two 4-byte
    // palette entries make 62.
    const size_t tableEnd = 14 + 40 + 8;  // one bit: two colours
    file.insert(file.begin() + tableEnd, {0xEE, 0xEE, 0xEE});
    // Byte 10 is the low byte of the header's little-endian pixel offset. The new value, 65, fits
    // in it, so the three bytes above need no change. The 0xEE filler must not turn up in the
    // packed result, which has to equal the DIB from before the gap was made.
    file[10] = static_cast<uint8_t>(tableEnd + 3);
    Bytes packed;
    std::string problem;
    ASSERT_TRUE(DibFromBmpFile(file, &packed, &problem)) << problem;
    EXPECT_EQ(packed, dib);
    // An offset of 61 would start the pixels inside the palette, which has to be refused.
    file[10] = static_cast<uint8_t>(tableEnd - 1);
    EXPECT_FALSE(DibFromBmpFile(file, &packed, &problem));
    // Three bytes carry the right signature but end long before the 14-byte file header does.
    EXPECT_FALSE(DibFromBmpFile(Bytes{'B', 'M', 0}, &packed, &problem));
}

// Runs the real program through the shell in a folder of the test's own. Run() and Check() return
// the exit code and redirect the program's output to files there, which Errors() and Report() read
// back; each new run overwrites them, so read a message before starting the next run.
class SkinMakerProgram : public testing::Test {
protected:
    void SetUp() override {
        directory = FreshTestDirectory();
        WriteSkinSources(directory);
    }

    // Runs the program on the test's sources, with one option's value replaced if asked; keeps its error output.
    int Run(const std::string& replacedOption = "", const std::string& replacement = "") {
        // Paired by index with kFixturePictures in the loop below, so both lists must keep the
        // same order.
        const char* pictureOptions[] = {"--background", "--controls", "--dead-screen", "--font", "--items"};
        std::string command = TAVRIK_SKIN_MAKER;
        const auto add = [&](const std::string& option, const std::string& value) {
            // An empty replacement drops the option altogether. With both defaults nothing is
            // dropped, since no option has an empty name.
            if (option == replacedOption && replacement.empty()) {
                return;  // left out
            }
            // The replacement goes into the command unquoted, so it may carry further arguments
            // after the value.
            command += " " + option + " " + (option == replacedOption ? replacement : value);
        };
        for (size_t i = 0; i < std::size(pictureOptions); ++i) {
            add(pictureOptions[i], directory + "/" + kFixturePictures[i].fileName);
        }
        add("--colors", directory + "/colors.txt");
        add("--output", Output());
        // Joined without a separator, so extraArguments has to begin with a space.
        command += extraArguments + " 2>" + directory + "/errors.txt";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code. A program ended by a signal gives
        // -1, which matches none of the codes the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Output() const { return directory + "/skin.dll"; }
    std::string Errors() const {
        std::ifstream in(directory + "/errors.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool NothingWritten() const {
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            // rfind from position 0 tests for a prefix, so a leftover with something appended to
            // the output's name counts as written too.
            if (entry.path().filename().string().rfind("skin.dll", 0) == 0) {
                return false;
            }
        }
        return true;
    }

    // Checks a file as the game would read it; keeps what it prints.
    int Check(const std::string& path) {
        // The verdict is taken from standard output, where the program prints refusals as well as
        // approvals.
        const std::string command =
            std::string(TAVRIK_SKIN_MAKER) + " --check '" + path + "' >" + directory + "/report.txt";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Report() const {
        std::ifstream in(directory + "/report.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string directory;
    std::string extraArguments;
};

TEST_F(SkinMakerProgram, WritesASkinTheReaderLoads) {
    ASSERT_EQ(Run(), 0) << Errors();
    SkinAssets skin{};
    std::string problem;
    ASSERT_TRUE(ReadSkinFile(Output(), &skin, &problem)) << problem;
    // Index 3 is the font in the pictures' order: background, controls, dead screen, font, items.
    EXPECT_TRUE(skin.font.pixels == FixturePictureBitmap(3).pixels);
    EXPECT_EQ(skin.colors[5], kFixtureColors[5]);
}

TEST_F(SkinMakerProgram, PacksAFontExtensionWhenGivenOne) {
    // Exactly the smallest size allowed, 1200 x 25, so this run tests the accepted side of the
    // limit and the picture one pixel narrower below tests the refused side.
    const Bitmap extension = PatternPicture(kFontExtensionPicture.minWidth, kFontExtensionPicture.minHeight, 4);
    WriteBytes(directory + "/fontext.bmp", BmpFile(EncodeDib(extension, DibFormat::Rgb24)));
    extraArguments = " --font-extension " + directory + "/fontext.bmp";
    ASSERT_EQ(Run(), 0) << Errors();
    SkinAssets skin{};
    std::string problem;
    ASSERT_TRUE(ReadSkinFile(Output(), &skin, &problem)) << problem;
    EXPECT_TRUE(skin.fontExtension.pixels == extension.pixels);
    EXPECT_TRUE(skin.font.pixels == FixturePictureBitmap(3).pixels);

    const Bitmap narrow = PatternPicture(kFontExtensionPicture.minWidth - 1, kFontExtensionPicture.minHeight, 4);
    WriteBytes(directory + "/narrow.bmp", BmpFile(EncodeDib(narrow, DibFormat::Rgb24)));
    // The first run's skin has to go, or NothingWritten() would find it after the refused run.
    std::filesystem::remove(Output());
    extraArguments = " --font-extension " + directory + "/narrow.bmp";
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(Errors().find("narrow.bmp: picture FONTEXT needs at least 1200 x 25"), std::string::npos) << Errors();
    EXPECT_TRUE(NothingWritten());
}

// A skin author checks a file without starting the game: sound, or refused with the reason and a failing code.
TEST_F(SkinMakerProgram, CheckSaysWhetherTheGameWouldTakeASkin) {
    ASSERT_EQ(Run(), 0) << Errors();
    EXPECT_EQ(Check(Output()), 0);
    EXPECT_NE(Report().find("skin.dll: a sound skin, without a font extension"), std::string::npos) << Report();

    WriteBytes(directory + "/notes.dll", Bytes{'n', 'o', 't', 'e', 's'});
    const std::pair<std::string, std::string> refused[] = {
        {directory + "/notes.dll", "notes.dll: refused: not a Windows module"},
        {directory + "/absent.dll", "absent.dll: refused: no such file"},
        {directory + "/font.bmp", "font.bmp: refused: not a Windows module"},
    };
    for (const auto& [path, reason] : refused) {
        EXPECT_EQ(Check(path), 1) << path;
        EXPECT_NE(Report().find(reason), std::string::npos) << Report();
    }
}

TEST_F(SkinMakerProgram, RefusesBadSourcesAndWritesNothing) {
    // One pixel narrower than the 992 x 25 the font needs; the message must give both sizes.
    WriteBytes(directory + "/small-font.bmp", BmpFile(EncodeDib(PatternPicture(991, 25, 2), DibFormat::Indexed1)));
    WriteBytes(directory + "/text.bmp", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'B', 'M', 'P'});
    WriteBytes(directory + "/five-colours.txt", Bytes{'#', '0', '0', '0', '0', '0', '0', '\n'});
    struct Case {
        std::string option, value;
        std::vector<std::string> reasons;  // parts of the message
    };
    // The first four fail while the sources are read and checked, the last only when the finished
    // DLL is written. All exit with 1, which keeps them apart from the 2 of a wrong command line.
    const Case cases[] = {
        {"--font", directory + "/small-font.bmp", {"small-font.bmp", "992 x 25", "991 x 25"}},
        {"--items", directory + "/text.bmp", {"text.bmp", "not a BMP"}},
        {"--controls", directory + "/absent.bmp", {"absent.bmp", "no such file"}},
        {"--colors", directory + "/five-colours.txt", {"five-colours.txt", "1 colours"}},
        {"--output", directory + "/no-such-folder/skin.dll", {"cannot be written"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.option, c.value), 1) << c.option;
        for (const std::string& reason : c.reasons) {
            EXPECT_NE(Errors().find(reason), std::string::npos) << c.option << ": " << Errors();
        }
        EXPECT_TRUE(NothingWritten()) << c.option;
    }
}

TEST_F(SkinMakerProgram, WrongCommandLinesGetTheUsage) {
    EXPECT_EQ(Run("--items"), 2);  // left out
    EXPECT_NE(Errors().find("--items is missing"), std::string::npos) << Errors();
    // The command becomes "--font font.bmp --font --items ...": the parser meets the second
    // --font, already seen, and stops there before looking at its value.
    EXPECT_EQ(Run("--font", directory + "/font.bmp --font"), 2);
    EXPECT_NE(Errors().find("usage:"), std::string::npos) << Errors();
    EXPECT_TRUE(NothingWritten());
}

TEST_F(SkinMakerProgram, AFailedRunLeavesAnEarlierOutputAlone) {
    ASSERT_EQ(Run(), 0) << Errors();
    const Bytes first = ReadBytes(Output());
    // Uses the same output path as the run before, but fails on its sources before anything is
    // written.
    EXPECT_EQ(Run("--colors", directory + "/absent.txt"), 1);
    EXPECT_EQ(ReadBytes(Output()), first);
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        files += entry.path().extension() == ".dll";
    }
    EXPECT_EQ(files, 1u);  // no temporary left behind
}

#ifdef TAVRIK_OBJDUMP
std::string Objdump(const std::string& path) {
    // Standard error is merged in so that objdump's warnings reach the text, where the test looks
    // for them. If the pipe cannot be opened the text stays empty and the searches for expected
    // lines fail.
    const std::string command = std::string(TAVRIK_OBJDUMP) + " -p " + path + " 2>&1";
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            text.append(buffer, n);
        }
        pclose(pipe);
    }
    return text;
}

// objdump's own reading of the headers and of the resource directory, checked against what was packed.
TEST_F(SkinMakerProgram, ObjdumpReadsAResourceOnlyDll) {
    ASSERT_EQ(Run(), 0) << Errors();
    const std::string dump = Objdump(Output());
    // 0x2022 combines the flags for a DLL (0x2000), large addresses (0x20) and an executable image
    // (0x2). The entry point is zero because there is no code to run. Data directory 2 is the
    // resource directory, at the section's address 0x1000. The type level holds one named type,
    // BINARY, and one numbered type, 2, for bitmaps, which in turn holds five names.
    const char* expectedLines[] = {"Characteristics 0x2022",
                                   "DLL",
                                   "Magic\t\t\t020b\t(PE32+)",
                                   "AddressOfEntryPoint\t0000000000000000",
                                   "SectionAlignment\t00001000",
                                   "FileAlignment\t\t00000200",
                                   "SizeOfHeaders\t\t00000200",
                                   "Entry 2 0000000000001000",
                                   "Type Table: Char: 0, Time: 00000000, Ver: 0/0, Num Names: 1, IDs: 1",
                                   "BINARY",
                                   "Entry: ID: 0x000002",
                                   "Name Table: Char: 0, Time: 00000000, Ver: 0/0, Num Names: 5, IDs: 0"};
    for (const char* expected : expectedLines) {
        EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
    }
    EXPECT_EQ(dump.find("warning"), std::string::npos) << dump;
    const Bytes dll = ReadBytes(Output());
    // Each leaf's address and size must lead objdump to exactly the bytes that were packed.
    std::vector<Bytes> packed;
    // The colours come first because a PE resource directory lists named types ahead of numbered
    // ones, so BINARY precedes the bitmaps. This order must match `names` below.
    packed.push_back(FixtureColorsResource());
    for (size_t i = 0; i < std::size(kSkinPictures); ++i) {
        packed.push_back(FixturePictureDib(i));
    }
    const char* names[] = {"COLORS", "BACKGRND", "CONTROLS", "DEADSCRN", "FONT", "ITEMS"};
    size_t at = 0;
    for (size_t i = 0; i < packed.size(); ++i) {
        // Each search resumes where the last name was found, so the names must also appear in this
        // order, and the leaf read next is the one that follows this name.
        at = dump.find(std::string("]: ") + names[i] + ",", at);
        ASSERT_NE(at, std::string::npos) << names[i];
        // 0x409 is the language identifier of US English.
        ASSERT_NE(dump.find("Entry: ID: 0x000409", at), std::string::npos);
        unsigned address = 0, size = 0;
        const char* leaf = dump.c_str() + dump.find("Leaf: Addr: ", at);
        ASSERT_EQ(std::sscanf(leaf, "Leaf: Addr: 0x%x, Size: 0x%x", &address, &size), 2);
        ASSERT_EQ(size, packed[i].size()) << names[i];
        // For example, address 0x1234 lies 0x234 into the section and so at 0x434 in the file.
        const size_t offset = address - 0x1000 + 0x200;  // the one section's address and file offset
        // Keeps the comparison below from reading past the end of the file when an address or size
        // is wrong.
        ASSERT_LE(offset + size, dll.size());
        EXPECT_TRUE(std::equal(packed[i].begin(), packed[i].end(), dll.begin() + offset)) << names[i];
    }
}
#endif

}  // namespace
