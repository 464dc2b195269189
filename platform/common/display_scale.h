// The desktop's scale as a whole factor: a backend shows each skin pixel as a factor-by-factor block, so the
// picture stays sharp and every layer above the backends keeps working in skin pixels.
#pragma once

#include <cstdint>

// Windows backend, at window creation and on a DPI change: the factor for a monitor of `dpi` dots per inch,
// 96 being 1. Rounded to the nearest whole factor with halves rounded down (144 stays 1, since 1.5 would blur),
// and never below 1.
constexpr int32_t ScaleFactorForDpi(int32_t dpi) {
    constexpr int32_t kBaseDpi = 96;
    const int32_t factor = (dpi + kBaseDpi / 2 - 1) / kBaseDpi;
    return factor < 1 ? 1 : factor;
}
