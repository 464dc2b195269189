// Shell texts for the compiler alone: a good one, which compiles, and ones the game's code page cannot hold as the
// shell writes them, each of which must stop the build. tests/shell/CMakeLists.txt compiles each case on its own.
#include "platform/game_text.h"

#if defined(RUSSIAN_LETTERS)
constexpr auto kText = InGameCodePage(u8"Ёжик: 5 очков");
#elif defined(EURO_SIGN)
constexpr auto kText = InGameCodePage(u8"Цена: 5 €");  // three bytes in UTF-8
#elif defined(GUILLEMETS)
constexpr auto kText = InGameCodePage(u8"Файл «skin.dll»");  // Windows-1251 has them; the shell maps letters only
#elif defined(NOT_UTF8)
constexpr auto kText = InGameCodePage("\xC5\xE6\xE8\xEA");  // Windows-1251 bytes already, no UTF-8
#endif
