// The portable Windows-1251 table against the system's converter, GLib's iconv, on every byte and every character;
// and what only the table decides: malformed UTF-8 and the bounds of the buffer it writes.
#include "platform/common/cp1251.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gtk/backend.h"

namespace {

// The name the GTK backend hands to GLib for the game's code page.
constexpr char kGameCodeset[] = "WINDOWS-1251";
constexpr char kNoCharacter[] = "?";
// What g_iconv_open returns when it knows no such codeset.
const GIConv kNoConverter = reinterpret_cast<GIConv>(-1);

class Cp1251AgainstIconv : public testing::Test {
protected:
    void SetUp() override {
        fromGame_ = g_iconv_open("UTF-8", kGameCodeset);
        toGame_ = g_iconv_open(kGameCodeset, "UTF-8");
        ASSERT_NE(fromGame_, kNoConverter) << "the system's iconv lacks " << kGameCodeset;
        ASSERT_NE(toGame_, kNoConverter) << "the system's iconv lacks " << kGameCodeset;
    }
    void TearDown() override {
        for (GIConv converter : {fromGame_, toGame_}) {
            if (converter != kNoConverter) {
                g_iconv_close(converter);
            }
        }
    }

    // What iconv makes of one character; "?" where the other side has no character for it.
    static std::string SystemConversion(GIConv converter, const std::string& character) {
        GError* error = nullptr;
        gsize written = 0;
        gchar* converted = g_convert_with_iconv(character.data(), static_cast<gssize>(character.size()), converter,
                                                nullptr, &written, &error);
        if (converted == nullptr) {
            const bool noCharacter = g_error_matches(error, G_CONVERT_ERROR, G_CONVERT_ERROR_ILLEGAL_SEQUENCE);
            g_error_free(error);
            return noCharacter ? kNoCharacter : "(iconv failed)";
        }
        std::string result(converted, written);
        g_free(converted);
        return result;
    }

    GIConv fromGame_ = kNoConverter;
    GIConv toGame_ = kNoConverter;
};

// The NUL ends a text on both sides, so bytes 1 to 255 are every byte a text can hold.
TEST_F(Cp1251AgainstIconv, EveryByteReadsAsTheSystemReadsIt) {
    for (int byte = 1; byte < 256; ++byte) {
        const std::string text(1, static_cast<char>(byte));
        EXPECT_EQ(cp1251::ToUtf8(text.c_str()), SystemConversion(fromGame_, text)) << "byte " << byte;
    }
}

// Every code point, the table's characters and all that it lacks, but the surrogates, which are no characters, and
// the tag characters, which glibc's iconv drops without a word where the table writes '?' as for any it lacks.
TEST_F(Cp1251AgainstIconv, EveryCharacterIsWrittenAsTheSystemWritesIt) {
    constexpr gunichar kFirstSurrogate = 0xD800;
    constexpr gunichar kLastSurrogate = 0xDFFF;
    constexpr gunichar kFirstTag = 0xE0000;
    constexpr gunichar kLastTag = 0xE007F;
    std::vector<gunichar> differing;
    int mapped = 0;
    for (gunichar c = 1; c <= 0x10FFFF; ++c) {
        if ((c >= kFirstSurrogate && c <= kLastSurrogate) || (c >= kFirstTag && c <= kLastTag)) {
            continue;
        }
        gchar utf8[8] = {};
        g_unichar_to_utf8(c, utf8);
        char ours[8];
        cp1251::FromUtf8(utf8, ours, sizeof ours);
        const std::string system = SystemConversion(toGame_, utf8);
        if (system != ours) {
            differing.push_back(c);
        }
        mapped += system != kNoCharacter || c == '?' ? 1 : 0;
    }
    std::ostringstream first;
    for (size_t i = 0; i < differing.size() && i < 10; ++i) {
        first << " U+" << std::hex << std::uppercase << differing[i];
    }
    EXPECT_TRUE(differing.empty()) << differing.size() << " characters differ:" << first.str();
    EXPECT_EQ(mapped, 254);  // a character for every byte but the NUL and 0x98
}

TEST(Cp1251, MalformedUtf8BecomesOneQuestionMarkPerSequence) {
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
    };
    for (const Case& c : cases) {
        char text[16];
        cp1251::FromUtf8(c.utf8, text, sizeof text);
        EXPECT_STREQ(text, c.cp1251) << c.utf8;
    }
}

// Both converters the backends use keep to the same bounds: the portable table and the GTK backend's GLib one.
TEST(Cp1251, EveryConverterKeepsItsOutputInsideItsBufferWithItsNul) {
    struct Case {
        const char* utf8;
        int size;
        const char* cp1251;
    };
    const Case cases[] = {
        {"абвгдежз", 4, "\xE0\xE1\xE2"},  // two UTF-8 bytes each, one byte each here
        {"aЁb", 3, "a\xA8"},
        {"日本語", 3, "??"},
        {"abc", 1, ""},
    };
    using Converter = void (*)(const char* utf8, char* text, int size);
    for (const Converter convert : {Converter{cp1251::FromUtf8}, Converter{Cp1251FromUtf8}}) {
        for (const Case& c : cases) {
            char text[8];
            std::memset(text, 'x', sizeof text);
            convert(c.utf8, text, c.size);
            EXPECT_STREQ(text, c.cp1251) << c.utf8;
            EXPECT_EQ(text[c.size], 'x') << c.utf8;
        }
        char untouched = 'y';
        convert("abc", &untouched, 0);
        EXPECT_EQ(untouched, 'y');
    }
}

}  // namespace
