// The GTK backend's text conversions: the code page both ways, what it lacks, malformed input (its bounded
// output is held with the portable table's, in tests/platform/cp1251_test.cpp).
#include <gtest/gtest.h>

#include <string>

#include "platform/gtk/backend.h"

namespace {

std::string To1251(const char* utf8) {
    char text[64];
    Cp1251FromUtf8(utf8, text, sizeof text);
    return text;
}

TEST(GtkText, CharactersOfTheCodePageMapBothWays) {
    struct Case {
        const char* cp1251;
        const char* utf8;
    };
    const Case cases[] = {
        {"\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
        {"\xA8\xB8", "Ёё"},
        {"\xBD\xBE", "Ѕѕ"},  // 0xBE is the small dze, not '¾'
        {"\x88\xB9", "€№"},
        {"Tavrik 1.0", "Tavrik 1.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8From1251(c.cp1251), c.utf8);
        EXPECT_EQ(To1251(c.utf8), c.cp1251);
    }
}

TEST(GtkText, WhatTheCodePageLacksAndMalformedInputBecomeQuestionMarks) {
    EXPECT_EQ(Utf8From1251("a\x98z"), "a?z");  // the one byte without a character
    struct Case {
        const char* utf8;
        const char* cp1251;
    };
    const Case cases[] = {
        {"日本", "??"},               // no Chinese in the code page
        {"¾", "?"},                   // nor every Latin-1 sign
        {"\xF0\x9F\x98\x80!", "?!"},  // outside the basic plane
        {"\x80z", "?z"},              // a continuation byte without a lead
        {"\xE2\x82z", "?z"},          // cut short: the next character is kept
        {"\xC0\xAFz", "?z"},          // overlong form of '/'
        {"\xED\xA0\x80z", "?z"},      // a surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(To1251(c.utf8), c.cp1251) << c.utf8;
    }
}

}  // namespace
