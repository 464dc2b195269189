// The game's own texts (the shell's, and a backend's start-up error), written in UTF-8 in the code and turned into the
// game's Windows-1251 bytes by the compiler, so that the game carries no conversion of ours. Use it only to initialise
// a constexpr variable:
//     constexpr auto kText = InGameCodePage(u8"Не могу ...");
// A character it cannot map then stops the build at the throw below.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>

// A text in the game's code page, NUL-terminated. Its array is as long as the UTF-8 it came from, which never takes
// fewer bytes than Windows-1251 for the same text.
template <size_t Capacity>
struct GameText {
    char bytes[Capacity] = {};
    size_t length = 0;

    constexpr const char* c_str() const { return bytes; }
    constexpr std::string_view view() const { return {bytes, length}; }
};

namespace game_text {

// The game writes Russian: ASCII and the Cyrillic letters. А to я (U+0410 to U+044F) lie at 0xC0 to 0xFF in the
// same order; Ё and ё lie apart. Each of these takes one or two bytes in UTF-8.
constexpr char32_t kFirstLetter = 0x0410;
constexpr char32_t kLastLetter = 0x044F;
constexpr unsigned char kFirstLetterByte = 0xC0;
constexpr char32_t kCapitalYo = 0x0401;
constexpr unsigned char kCapitalYoByte = 0xA8;
constexpr char32_t kSmallYo = 0x0451;
constexpr unsigned char kSmallYoByte = 0xB8;

// Reads the character at utf8[at] and moves `at` past it. The array ends in a NUL, which no trail byte matches.
constexpr char32_t NextCharacter(const char* utf8, size_t& at) {
    const auto lead = static_cast<unsigned char>(utf8[at++]);
    if (lead < 0x80) {
        return lead;
    }
    const auto trail = static_cast<unsigned char>(utf8[at]);
    const char32_t character = (static_cast<char32_t>(lead & 0x1F) << 6) | (trail & 0x3F);
    if ((lead & 0xE0) != 0xC0 || (trail & 0xC0) != 0x80 || character < 0x80) {
        throw std::logic_error("a game text is not UTF-8, or holds a character of three or four bytes");
    }
    ++at;
    return character;
}

constexpr char ByteOf(char32_t character) {
    if (character != 0 && character < 0x80) {
        return static_cast<char>(character);
    }
    if (character >= kFirstLetter && character <= kLastLetter) {
        return static_cast<char>(kFirstLetterByte + (character - kFirstLetter));
    }
    if (character == kCapitalYo) {
        return static_cast<char>(kCapitalYoByte);
    }
    if (character == kSmallYo) {
        return static_cast<char>(kSmallYoByte);
    }
    throw std::logic_error("a game text holds a character outside ASCII and the Russian letters, or a NUL");
}

}  // namespace game_text

template <size_t Size>
constexpr GameText<Size> InGameCodePage(const char (&utf8)[Size]) {
    GameText<Size> text;
    size_t at = 0;
    while (at + 1 < Size) {
        text.bytes[text.length++] = game_text::ByteOf(game_text::NextCharacter(utf8, at));
    }
    return text;
}
