// Food placement, the random generator, and the eat and crash boundaries.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/food.h"
#include "core/game_state.h"
#include "core/snake.h"

namespace {

TEST(Random, IsTheClassicLinearCongruentialGenerator) {
    // The well-known first numbers of the C library's rand() after srand(1).
    SeedRandom(1);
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
    for (int i = 0; i < 100000; ++i) first.push_back(NextRandom());
    EXPECT_EQ(*std::min_element(first.begin(), first.end()), 0);
    EXPECT_EQ(*std::max_element(first.begin(), first.end()), 0x7FFF);
    SeedRandom(12345);
    for (int32_t number : first) ASSERT_EQ(NextRandom(), number);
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

TEST(Snake, EatsExactlyWithinSixteenPixels) {
    struct Case {
        int32_t dx, dy;
        bool eats;
    };
    const Case cases[] = {
        {16, 0, false}, {15, 5, true}, {0, -16, false}, {0, 15, true}, {11, 11, true}, {12, 11, false},
    };
    for (const Case& c : cases) {
        Snake s;
        s.grow = 0;
        const Point head = s.points[0];
        EXPECT_EQ(s.TryEat(head.x + c.dx, head.y + c.dy, 7), c.eats) << c.dx << "," << c.dy;
        EXPECT_EQ(s.grow, c.eats ? 11 : 0);
    }
}

TEST(Snake, WallsKillOnTheirOwnColumnsAndRows) {
    struct Case {
        int32_t x, y;
        bool dead;
    };
    const Case cases[] = {
        {14, 100, false}, {13, 100, true}, {278, 100, false}, {279, 100, true},
        {100, 15, false}, {100, 14, true}, {100, 273, false}, {100, 274, true},
    };
    for (const Case& c : cases) {
        Snake s;  // count 1: only the walls are tested
        s.points[0] = {c.x, c.y};
        EXPECT_EQ(s.CheckCrash(), c.dead) << c.x << "," << c.y;
        EXPECT_EQ(s.GetState(), c.dead ? Dead : Playing);
    }
}

TEST(Snake, BodyKillsWithinThreePointThreePixels) {
    struct Case {
        int32_t dx, dy;
        bool dead;
    };
    const Case cases[] = {{3, 1, true}, {3, 2, false}, {2, 3, false}, {0, 3, true}, {1, -3, true}, {0, 4, false}};
    for (const Case& c : cases) {
        Snake s;
        s.points[0] = {100, 100};
        s.points[1] = {110, 110};  // the neck, far away
        s.points[2] = {100 + c.dx, 100 + c.dy};
        s.points[3] = {140, 140};
        s.count = 4;
        EXPECT_EQ(s.CheckCrash(), c.dead) << c.dx << "," << c.dy;
    }
    Snake neck;  // the neck counts too
    neck.points[0] = {100, 100};
    neck.points[1] = {103, 101};
    neck.count = 2;
    EXPECT_TRUE(neck.CheckCrash());
}

}  // namespace
