// The shell's texts as the compiler makes them: every character the shell may write, against the portable table.
// The texts it refuses stop the build; game_text_cases.cpp holds them and this folder's CMakeLists.txt compiles them.
#include "platform/game_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/common/cp1251.h"

namespace {

// Made by the compiler, or this file would not compile.
static_assert(InGameCodePage(u8"Ёж!").view() == "\xA8\xE6!");

constexpr char kLetters[] = u8"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
constexpr char kAscii[] =
    u8"\x01\t\n !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
    u8"abcdefghijklmnopqrstuvwxyz{|}~\x7F";
constexpr auto kLettersText = InGameCodePage(kLetters);
constexpr auto kAsciiText = InGameCodePage(kAscii);

std::string ByTheTable(const char* utf8) {
    char text[256];
    cp1251::FromUtf8(utf8, text, sizeof text);
    return text;
}

TEST(GameText, EveryCharacterTheShellWritesIsTheTablesByte) {
    EXPECT_EQ(kLettersText.view(), ByTheTable(kLetters));
    EXPECT_EQ(kLettersText.view().size(), 66u);
    EXPECT_EQ(kLettersText.c_str(), ByTheTable(kLetters));  // ends in its NUL
    EXPECT_EQ(kAsciiText.view(), kAscii);
    EXPECT_EQ(kAsciiText.c_str(), std::string(kAscii));
}

}  // namespace
