// Food placement and the random generator.
#include <gtest/gtest.h>

#include "core/food.h"
#include "core/game_state.h"

namespace {

TEST(Random, IsTheClassicLinearCongruentialGenerator) {
    SeedRandom(1);
    EXPECT_EQ(NextRandom(), 41);
    EXPECT_EQ(NextRandom(), 18467);
    EXPECT_EQ(NextRandom(), 6334);
    SeedRandom(0xFFFFFFFFu);  // wraps at 32 bits
    const int32_t r = NextRandom();
    EXPECT_EQ(r, static_cast<int32_t>(((0xFFFFFFFFu * 214013u + 2531011u) >> 16) & 0x7FFF));
}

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
        ASSERT_GE(food.x, 35);
        ASSERT_LE(food.x, 243);
        ASSERT_GE(food.y, 35);
        ASSERT_LE(food.y, 238);
        ASSERT_GE(food.kind, 0);
        ASSERT_LE(food.kind, 9);
        kindsSeen |= 1 << food.kind;
    }
    EXPECT_EQ(kindsSeen, 0x3FF);
}

}  // namespace
