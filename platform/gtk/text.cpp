// Windows-1251 to UTF-8 and back through GLib, for the texts the game hands to GTK and to the key file.
#include <cstddef>
#include <string>

#include "platform/gtk/backend.h"

namespace {

// glibc's iconv knows the code page by this name (and by "CP1251").
constexpr char kGameCodeset[] = "WINDOWS-1251";
constexpr char kReplacement[] = "?";

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The bytes a malformed sequence at `text` spans: its lead byte and the continuation bytes that follow it, up to
// the length the lead byte announces. A cut-short sequence so costs one '?' and the character after it is kept.
size_t MalformedLength(const unsigned char* text) {
    const unsigned char lead = text[0];
    const size_t announced = lead >= 0xF8 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    size_t length = 1;
    while (length < announced && IsContinuation(text[length])) {
        ++length;
    }
    return length;
}

// iconv stops at malformed input; each malformed sequence becomes one '?' before the conversion.
std::string ValidUtf8(const char* utf8) {
    std::string valid;
    const gchar* rest = utf8;
    const gchar* end = nullptr;
    while (!g_utf8_validate(rest, -1, &end)) {
        valid.append(rest, end);
        valid += kReplacement;
        rest = end + MalformedLength(reinterpret_cast<const unsigned char*>(end));
    }
    valid += rest;
    return valid;
}

}  // namespace

std::string Utf8From1251(const char* text) {
    std::string bytes = text;
    // A byte the code page leaves undefined (0x98) stops iconv; it becomes '?' and the conversion starts again.
    for (;;) {
        gsize read = 0;
        GError* error = nullptr;
        gchar* utf8 =
            g_convert(bytes.data(), static_cast<gssize>(bytes.size()), "UTF-8", kGameCodeset, &read, nullptr, &error);
        if (utf8 != nullptr) {
            std::string converted = utf8;
            g_free(utf8);
            return converted;
        }
        const bool undefinedByte = g_error_matches(error, G_CONVERT_ERROR, G_CONVERT_ERROR_ILLEGAL_SEQUENCE);
        g_error_free(error);
        // Without the code page in the system's iconv nothing can be shown right.
        if (!undefinedByte || read >= bytes.size()) {
            return std::string();
        }
        bytes[read] = kReplacement[0];
    }
}

void Cp1251FromUtf8(const char* utf8, char* text, int size) {
    if (size <= 0) {
        return;
    }
    const std::string valid = ValidUtf8(utf8);
    gchar* converted = g_convert_with_fallback(valid.data(), static_cast<gssize>(valid.size()), kGameCodeset, "UTF-8",
                                               kReplacement, nullptr, nullptr, nullptr);
    // One byte per character in this code page, so the first size - 1 bytes are the first size - 1 characters.
    g_strlcpy(text, converted != nullptr ? converted : "", static_cast<gsize>(size));
    g_free(converted);
}
