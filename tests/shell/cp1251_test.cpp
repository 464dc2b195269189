// Conversion between Windows-1251 and UTF-8: the whole table, malformed input and bounded output.
#include "shell/cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ToCp1251(const std::string& utf8, int size = 64) {
    char text[64];
    Utf8ToCp1251(utf8.c_str(), text, size);
    return text;
}

TEST(Cp1251, EveryCharacterOfTheCodePageSurvivesTheRoundTrip) {
    for (int byte = 1; byte < 256; ++byte) {
        if (byte == 0x98) {
            continue;  // the one byte without a character
        }
        const std::string original(1, static_cast<char>(byte));
        EXPECT_EQ(ToCp1251(Cp1251ToUtf8(original.c_str())), original) << "byte " << byte;
    }
}

TEST(Cp1251, KnownCharactersMapBothWays) {
    struct Case {
        const char* cp1251;
        const char* utf8;
    };
    const Case cases[] = {
        {"\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
        {"\xA8\xB8", "Ёё"},
        {"\x88", "€"},
        {"\xB9", "№"},
        {"\x80\xBF", "Ђї"},
        {"\xBD\xBE", "Ѕѕ"},
        {"\xA0", "\xC2\xA0"},  // no-break space
        {"Tavrik 1.0", "Tavrik 1.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1251ToUtf8(c.cp1251), c.utf8);
        EXPECT_EQ(ToCp1251(c.utf8), c.cp1251);
    }
    EXPECT_EQ(Cp1251ToUtf8("a\x98z"), "a?z");
}

TEST(Cp1251, MalformedUtf8AndForeignCharactersBecomeQuestionMarks) {
    struct Case {
        const char* utf8;
        const char* cp1251;
    };
    const Case cases[] = {
        {"\x80z", "?z"},                      // a continuation byte without a lead
        {"\xE2\x82z", "?z"},                  // cut short: the next character is kept
        {"\xC0\xAFz", "?z"},                  // overlong form of '/'
        {"\xED\xA0\x80z", "?z"},              // a surrogate
        {"\xF4\x90\x80\x80z", "?z"},          // past U+10FFFF
        {"\xF8\x88\x80\x80\x80z", "?????z"},  // no such lead byte; its trail bytes stray alone
        {"日本", "??"},
        {"\xF0\x9F\x98\x80!", "?!"},  // outside the basic plane
        {"\xC2\x98", "?"},            // U+0098, which 0x98 does not stand for
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToCp1251(c.utf8), c.cp1251) << c.utf8;
    }
}

TEST(Cp1251, OutputStaysInsideItsBuffer) {
    char text[8] = "xxxxxxx";
    Utf8ToCp1251("абвгдежз", text, 4);
    EXPECT_EQ(std::string(text), "\xE0\xE1\xE2");
    EXPECT_EQ(text[4], 'x');
    Utf8ToCp1251("abc", text, 1);
    EXPECT_EQ(std::string(text), "");
    text[0] = 'y';
    Utf8ToCp1251("abc", text, 0);
    EXPECT_EQ(text[0], 'y');
}

}  // namespace
