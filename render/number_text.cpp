#include "render/number_text.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int kMaxPrefix = 4;
constexpr int kMaxDigits = 10;
}  // namespace

void FormatNumberText(char (&text)[kNumberTextSize], const char* prefix, int32_t value, int32_t width) {
    char digits[kMaxDigits];
    int digitCount = 0;
    // The magnitude in unsigned arithmetic, so that the least 32-bit number has one too.
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    do {
        digits[digitCount++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);

    int length = static_cast<int>(strnlen(prefix, kMaxPrefix));
    std::memcpy(text, prefix, static_cast<size_t>(length));
    if (value < 0) {
        text[length++] = '-';
    }
    // A number with its sign is at most 11 characters, which the text holds beside the prefix; so is its width.
    const int32_t fullWidth = std::min(width, kMaxDigits + 1);
    for (int zeros = fullWidth - digitCount - (value < 0 ? 1 : 0); zeros > 0; --zeros) {
        text[length++] = '0';
    }
    while (digitCount > 0) {
        text[length++] = digits[--digitCount];
    }
    text[length] = '\0';
}
