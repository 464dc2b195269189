// The GTK backend reads a file by the game's Windows-1251 name for it, whatever letters the name holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gtk/backend.h"
#include "tests/support/test_directory.h"

namespace {

// Puts two files and a folder on disk under UTF-8 names, then reads them back through
// PlatformReadWholeFile by Windows-1251 names, checking the result code and the bytes for each
// case.
TEST(GtkFiles, AFileIsReadByItsGameNameConvertedToTheSystems) {
    const std::string folder = FreshTestDirectory();
    // The temporary stream is destroyed at the end of the statement, so the bytes are on disk
    // before any read.
    std::ofstream(folder + "/скин.dll", std::ios::binary) << "MZ skin";
    std::ofstream(folder + "/big.dll", std::ios::binary) << std::string(100, 'x');
    std::filesystem::create_directory(folder + "/папка.dll");
    struct Case {
        std::string name;  // Windows-1251
        FileRead result;
        std::string bytes;
    };
    // The escapes spell the same names in one byte per letter: F1 EA E8 ED is "скин".
    const Case cases[] = {
        {folder + "/\xF1\xEA\xE8\xED.dll", FileRead::Ok, "MZ skin"},
        {folder + "/\xF1\xEA\xE8\xED.exe", FileRead::Missing, ""},
        {folder + "/\xEF\xE0\xEF\xEA\xE0.dll", FileRead::Unreadable, ""},
        {folder + "/big.dll", FileRead::TooLarge, ""},
        {"", FileRead::Missing, ""},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes;
        // With a limit of 99, the 100 bytes of big.dll are one too many.
        EXPECT_EQ(PlatformReadWholeFile(c.name.c_str(), 99, &bytes), c.result) << c.name;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes) << c.name;
    }
}

}  // namespace
