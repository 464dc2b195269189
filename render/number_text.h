// The numbers a frame shows as text (the score, the table's scores, the info lines), written without printf: its
// format parsing and locale lookup cost more than the few digits of a frame.
#pragma once

#include <cstdint>

// A four-character prefix and a 32-bit number with its sign: 15 bytes and the NUL.
constexpr int kNumberTextSize = 16;

// Writes `prefix` (at most four characters) and then `value` in decimal into `text`, as printf's "%0*d" writes it:
// zeros after the sign until the number, its sign included, is `width` characters long
// (at most 11, the longest a 32-bit number is).
void FormatNumberText(char (&text)[kNumberTextSize], const char* prefix, int32_t value, int32_t width);
