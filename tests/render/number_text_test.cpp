#include "render/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The texts must be printf's to the byte: the golden frames and stored tables were made with it.
TEST(NumberText, WritesWhatPrintfWrites) {
    struct Format {
        const char* prefix;
        int32_t width;
        const char* printfFormat;
    };
    const Format formats[] = {{"", 3, "%03d"}, {"GPS ", 0, "GPS %d"}, {"Len ", 0, "Len %d"}};
    const int32_t values[] = {0,         7,  42, 99,  100, 999,  1000,  4085,     123456789,
                              INT32_MAX, -1, -9, -10, -99, -100, -1000, INT32_MIN};
    for (const Format& f : formats) {
        for (const int32_t value : values) {
            char expected[kNumberTextSize];
            std::snprintf(expected, sizeof expected, f.printfFormat, value);
            char text[kNumberTextSize];
            FormatNumberText(text, f.prefix, value, f.width);
            EXPECT_EQ(std::string(text), std::string(expected)) << f.printfFormat << " of " << value;
        }
    }
}

// A width wider than any number pads only as far as the text holds.
TEST(NumberText, AWidthBeyondTheLongestNumberStopsAtIt) {
    char text[kNumberTextSize];
    FormatNumberText(text, "GPS ", -5, 40);
    EXPECT_EQ(std::string(text), "GPS -0000000005");
}

}  // namespace
