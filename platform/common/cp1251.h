// Windows-1251 to UTF-8 and back by a table of our own, for the backends whose system has no converter of its own
// (the headless one, a browser). The GTK and Windows backends convert with their systems' calls instead.
#pragma once

#include <string>

namespace cp1251 {

// The one byte without a character (0x98) becomes '?'.
std::string ToUtf8(const char* text);
// Writes at most size - 1 bytes and a NUL; characters Windows-1251 lacks and malformed UTF-8 become '?'.
void FromUtf8(const char* utf8, char* text, int size);
// The whole text, never longer than its UTF-8.
std::string FromUtf8(const std::string& utf8);

}  // namespace cp1251
