// Food placement and the random generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/food.h"
#include "core/game_state.h"

namespace {

TEST(Random, IsTheClassicLinearCongruentialGenerator) {
    // The well-known first numbers of the C library's rand() after srand(1).
    SeedRandom(1);
    // From seed 1 the first step gives 1 * 214013 + 2531011 = 2745024, and shifting that right by
    // 16 bits leaves 41.
    for (int32_t expected : {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}) {
        EXPECT_EQ(NextRandom(), expected);
    }
    // 0xFFFFFFFF * 214013 + 2531011 wraps at 32 bits to 2316998, whose bits 16 to 30 make 35.
    SeedRandom(0xFFFFFFFFu);
    EXPECT_EQ(NextRandom(), 35);
    EXPECT_EQ(NextRandom(), 29739);
}

TEST(Random, ASeedRepeatsItsNumbersWhichFillFifteenBits) {
    SeedRandom(12345);
    std::vector<int32_t> first;
    first.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
        first.push_back(NextRandom());
    }
    EXPECT_EQ(*std::min_element(first.begin(), first.end()), 0);
    EXPECT_EQ(*std::max_element(first.begin(), first.end()), 0x7FFF);
    SeedRandom(12345);
    for (int32_t number : first) {
        // ASSERT rather than EXPECT, so that the first wrong number ends the test instead of
        // reporting thousands more.
        ASSERT_EQ(NextRandom(), number);
    }
}

// Seed 1 yields 41, 18467 and 6334, so the food lands at x 76, y 142 with kind 4; drawing y first
// would give x 110 instead.
TEST(Food, PlacementDrawsXThenYThenKind) {
    ResetGameState();
    SeedRandom(1);
    PlaceFood();
    EXPECT_EQ(food.x, 35 + 41 % 209);
    EXPECT_EQ(food.y, 35 + 18467 % 204);
    EXPECT_EQ(food.kind, 6334 % 10);
}

TEST(Food, PlacementStaysInItsRanges) {
    SeedRandom(12345);
    int kindsSeen = 0;
    for (int i = 0; i < 5000; ++i) {
        PlaceFood();
        // The upper bounds are 35 + 208 and 35 + 203, from the largest remainders of 209 and 204.
        ASSERT_GE(food.x, 35);
        ASSERT_LE(food.x, 243);
        ASSERT_GE(food.y, 35);
        ASSERT_LE(food.y, 238);
        ASSERT_GE(food.kind, 0);
        ASSERT_LE(food.kind, 9);
        kindsSeen |= 1 << food.kind;
    }
    // Bit k stands for kind k, so ten kinds seen make 0x3FF.
    EXPECT_EQ(kindsSeen, 0x3FF);
}

}  // namespace
