/*
 * Checks the DPI to scale factor conversion against a table of values around its rounding
 * boundaries.
 */
#include "platform/common/display_scale.h"

#include <gtest/gtest.h>

TEST(ScaleFactorForDpi, RoundsToTheNearestWholeFactorWithHalvesDown) {
    struct Case {
        int32_t dpi;
        int32_t factor;
    };
    // 144 / 96 is exactly 1.5 and goes down to 1; low, zero and negative DPI also give 1.
    const Case cases[] = {{96, 1},  {120, 1}, {143, 1}, {144, 1}, {145, 2}, {192, 2}, {240, 2},
                          {241, 3}, {288, 3}, {384, 4}, {72, 1},  {0, 1},   {-96, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleFactorForDpi(c.dpi), c.factor) << c.dpi << " DPI";
    }
}
