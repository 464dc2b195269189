// A stored text is read whole or not at all, in every store that keeps its texts whole (the key file, the page's
// storage, the headless one); the registry's byte rules stay in the Windows store.
#pragma once

#include <cstdint>
#include <cstring>

// Copies `text`, already in the game's code page, with its NUL into the `size` bytes the game offers; false, and
// the field left as it was, when they do not fit.
inline bool CopyWholeStoredText(const char* text, char* field, int32_t size) {
    const size_t length = std::strlen(text) + 1;
    if (size <= 0 || length > static_cast<size_t>(size)) {
        return false;
    }
    std::memcpy(field, text, length);
    return true;
}
