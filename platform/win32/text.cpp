// Windows-1251 to UTF-16 and back, for the texts the game hands to the wide-character calls.
#include "platform/win32/backend.h"

#include <algorithm>
#include <cwchar>

namespace win32 {

namespace {
constexpr UINT kGameCodePage = 1251;
}

std::wstring WideFrom1251(const char* text) {
    const int length = MultiByteToWideChar(kGameCodePage, 0, text, -1, nullptr, 0);
    if (length <= 0) {
        return std::wstring();
    }
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(kGameCodePage, 0, text, -1, wide.data(), length);
    wide.resize(static_cast<size_t>(length - 1));
    return wide;
}

void Cp1251FromWide(const wchar_t* text, char* target, int size) {
    if (size <= 0) {
        return;
    }
    // One byte per character in this code page, so cutting the text to size - 1 characters fits the buffer.
    const size_t length = std::min(wcslen(text), static_cast<size_t>(size - 1));
    const int written =
        WideCharToMultiByte(kGameCodePage, 0, text, static_cast<int>(length), target, size - 1, "?", nullptr);
    target[written > 0 ? written : 0] = '\0';
}

}  // namespace win32
