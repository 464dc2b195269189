// Windows-1251 to UTF-8 and back by our own table, which the native tests hold against the system's iconv.
#include "platform/common/cp1251.h"

namespace cp1251 {

namespace {

constexpr char32_t kNoCharacter = 0;  // 0x98 has no character in Windows-1251

// Code points of the bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F in order.
constexpr char32_t kUpperHalf[64] = {
    0x0402,       0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC,       0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452,       0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    kNoCharacter, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0,       0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401,       0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0,       0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451,       0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
};
constexpr char32_t kFirstCyrillic = 0x0410;
constexpr char32_t kLastCyrillic = 0x044F;
constexpr char kReplacement = '?';

char32_t CodePointOf(unsigned char byte) {
    if (byte < 0x80) {
        return byte;
    }
    if (byte < 0xC0) {
        return kUpperHalf[byte - 0x80];
    }
    return kFirstCyrillic + (byte - 0xC0);
}

char ByteOf(char32_t codePoint) {
    if (codePoint < 0x80) {
        return static_cast<char>(codePoint);
    }
    if (codePoint >= kFirstCyrillic && codePoint <= kLastCyrillic) {
        return static_cast<char>(0xC0 + (codePoint - kFirstCyrillic));
    }
    for (int i = 0; i < 64; ++i) {
        if (kUpperHalf[i] != kNoCharacter && kUpperHalf[i] == codePoint) {
            return static_cast<char>(0x80 + i);
        }
    }
    return kReplacement;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes one character at `text`, moving it past what was read. Malformed input (a stray continuation byte,
// a cut-short sequence, an overlong form, a surrogate, a value past U+10FFFF) reads as kNoCharacter; a cut-short
// sequence consumes only the bytes that belonged to it, so the next character is not lost.
char32_t DecodeUtf8(const unsigned char*& text) {
    const unsigned char lead = *text++;
    if (lead < 0x80) {
        return lead;
    }
    // The lead byte gives the sequence's length and the smallest value that needs that length.
    int length = 4;
    char32_t c = lead & 0x07;
    char32_t smallest = 0x10000;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) != 0xF0) {
        return kNoCharacter;
    }
    for (int i = 1; i < length; ++i) {
        if (!IsContinuation(*text)) {
            return kNoCharacter;
        }
        c = (c << 6) | (*text++ & 0x3F);
    }
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    if (c < smallest || surrogate || c > 0x10FFFF) {
        return kNoCharacter;
    }
    return c;
}

}  // namespace

std::string ToUtf8(const char* text) {
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        const char32_t c = CodePointOf(static_cast<unsigned char>(*p));
        AppendUtf8(out, c == kNoCharacter ? kReplacement : c);
    }
    return out;
}

void FromUtf8(const char* utf8, char* text, int size) {
    if (size <= 0) {
        return;
    }
    const auto* in = reinterpret_cast<const unsigned char*>(utf8);
    int written = 0;
    while (*in != '\0' && written < size - 1) {
        const char32_t c = DecodeUtf8(in);
        text[written++] = c == kNoCharacter ? kReplacement : ByteOf(c);
    }
    text[written] = '\0';
}

std::string FromUtf8(const std::string& utf8) {
    std::string text(utf8.size() + 1, '\0');
    FromUtf8(utf8.c_str(), text.data(), static_cast<int>(text.size()));
    text.resize(text.find('\0'));
    return text;
}

}  // namespace cp1251
