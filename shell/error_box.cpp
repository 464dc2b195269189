// Converts an error text to the game's code page and hands it to the platform's error box.
#include "shell/error_box.h"

#include "platform/platform.h"
#include "shell/cp1251.h"

namespace {
constexpr int kLongestErrorText = 512;
}  // namespace

void ShowErrorBox(bool ownedByMainWindow, const char* utf8Text) {
    char text[kLongestErrorText];
    Utf8ToCp1251(utf8Text, text, sizeof text);
    PlatformShowError(ownedByMainWindow, text);
}
