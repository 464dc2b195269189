// Conversion between the game's Windows-1251 bytes and UTF-8.
#pragma once

#include <string>

std::string Cp1251ToUtf8(const char* text);
// Writes at most size - 1 bytes and a NUL; characters that Windows-1251 lacks become '?'.
void Utf8ToCp1251(const char* utf8, char* text, int size);
