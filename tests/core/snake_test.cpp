// Motion, growth, sway, steering, and the eat and crash boundaries of the snake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/snake.h"

namespace {

Snake FreshSnake(int32_t style) {
    Snake s;
    s.SetStyle(style);
    return s;
}

// "L" or "R" for the turn each tick made, from the change of the heading.
std::string SwayPattern(Snake& s, int ticks) {
    std::string pattern;
    for (int i = 0; i < ticks; ++i) {
        const double before = s.angle;
        s.Tick();
        const double turn = s.angle - before;
        pattern += turn < -0.1 ? 'L' : turn > 0.1 ? 'R' : '-';
    }
    return pattern;
}

// Field by field: the record has padding, which a copy need not carry over.
bool SameSnake(const Snake& a, const Snake& b) {
    return a.grow == b.grow && a.swayCounter == b.swayCounter && a.style == b.style && a.state == b.state &&
           a.angle == b.angle && a.count == b.count && std::memcmp(a.points, b.points, sizeof a.points) == 0;
}

// A fresh run left alone: one point in the field's innermost bottom-left corner, heading up and to the right at
// 45 degrees, three pixels each way a step, with no sway. It grows a point a step for its first ten steps, keeps
// that length, and crosses the field until the top wall ends it, four pixels short of the right wall.
TEST(Snake, AFreshRunLeftAloneCrossesTheFieldFromItsCornerToTheTopWall) {
    Snake s;
    Point head = {kFieldLeft + 1, kFieldBottom - 1};
    int32_t steps = 0;
    while (!s.CheckCrash() && steps < 1000) {
        ASSERT_EQ(s.points[0].x, head.x) << "step " << steps;
        ASSERT_EQ(s.points[0].y, head.y) << "step " << steps;
        ASSERT_EQ(s.count, std::min(steps + 1, 11)) << "step " << steps;
        s.Tick();
        ++steps;
        head = {head.x + 3, head.y - 3};
    }
    EXPECT_EQ(steps, 87);
    EXPECT_EQ(s.points[0].y, kFieldTop - 2);
    EXPECT_EQ(s.points[0].x, kFieldRight - 4);
    EXPECT_EQ(s.GetState(), Dead);
}

// The first steps of each style from the start point (14, 273): the head's places, the heading after them and the
// sway counter, which only a swaying style touches. The first step has grown the snake to two points, its tail on the
// start point.
TEST(Snake, EachStylesFirstSteps) {
    struct Case {
        int32_t style;
        Point heads[4];
        double angle;
        int32_t swayCounter;
    };
    const Case cases[] = {
        {Normal, {{17, 270}, {20, 267}, {23, 264}, {26, 261}}, -0.7854, 8},
        {Drunk, {{17, 270}, {19, 266}, {22, 263}, {26, 261}}, -0.2854, 12},
        {VeryDrunk, {{17, 270}, {19, 266}, {20, 262}, {22, 258}}, -0.7854, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Snake s = FreshSnake(c.style);
        for (int step = 0; step < 4; ++step) {
            s.Tick();
            if (step == 0) {
                EXPECT_EQ(s.count, 2);
                EXPECT_EQ(s.grow, 9);
                EXPECT_EQ(s.points[1].x, 14);
                EXPECT_EQ(s.points[1].y, 273);
            }
            EXPECT_EQ(s.points[0].x, c.heads[step].x) << "step " << step;
            EXPECT_EQ(s.points[0].y, c.heads[step].y) << "step " << step;
        }
        EXPECT_NEAR(s.angle, c.angle, 1e-9);
        EXPECT_EQ(s.swayCounter, c.swayCounter);
    }
}

TEST(Snake, SwayPatternsPerStyle) {
    struct Case {
        int32_t style;
        const char* firstFour;
        const char* cycle;
    };
    const Case cases[] = {
        {Drunk, "LRRR", "LLLRRR"},
        {VeryDrunk, "LLRR", "LLLRR"},
        {266, "LLRR", "LLLRR"},  // only the low byte counts: 266 sways like 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Snake s = FreshSnake(c.style);
        EXPECT_EQ(SwayPattern(s, 4), c.firstFour);
        std::string threeCycles;
        for (int i = 0; i < 3; ++i) {
            threeCycles += c.cycle;
        }
        EXPECT_EQ(SwayPattern(s, static_cast<int>(threeCycles.size())), threeCycles);
    }
}

TEST(Snake, GrowsOnePointPerTickThenKeepsItsLength) {
    Snake s = FreshSnake(Normal);
    s.angle = 0;  // straight right, so the body stays in the field
    for (int i = 0; i < 10; ++i) {
        s.Tick();
    }
    EXPECT_EQ(s.count, 11);
    EXPECT_EQ(s.grow, 0);
    for (int i = 0; i < 5; ++i) {
        s.Tick();
    }
    EXPECT_EQ(s.count, 11);
    // Every point follows its predecessor: one step of (5, 0) apart.
    for (int i = 1; i < s.count; ++i) {
        EXPECT_EQ(s.points[i - 1].x - s.points[i].x, 5) << i;
    }
}

TEST(Snake, DuplicatedTailKeepsTheOldTailForOneTick) {
    Snake s = FreshSnake(Normal);
    s.angle = 0;
    s.grow = 0;
    s.Tick();
    s.Tick();  // count 1: only the head moves, now at (24, 273)
    s.grow = 1;
    s.Tick();
    ASSERT_EQ(s.count, 2);
    EXPECT_EQ(s.points[1].x, 24);  // the old head position
    EXPECT_EQ(s.points[0].x, 29);
}

TEST(Snake, TickOutsidePlayingChangesNothing) {
    for (int32_t state : {ScoreTable, Dead, Paused}) {
        Snake s = FreshSnake(Drunk);
        s.SetState(state);
        Snake before = s;
        s.Tick();
        EXPECT_TRUE(SameSnake(s, before)) << state;
    }
}

TEST(Snake, SetStyleKeepsTheSwayCounter) {
    Snake s = FreshSnake(Drunk);
    s.Tick();
    s.Tick();
    const int32_t counter = s.swayCounter;
    s.SetStyle(VeryDrunk);
    EXPECT_EQ(s.swayCounter, counter);
    EXPECT_EQ(s.style, VeryDrunk);
    s.SetStyle(Normal);
    s.Tick();
    EXPECT_EQ(s.swayCounter, counter);
    s.SetStyle(0x1FF);  // low byte 0xFF: a signed -1
    EXPECT_EQ(s.style, -1);
}

TEST(Snake, SteeringTurnsByQuarterRadians) {
    Snake s;
    for (int i = 0; i < 10; ++i) {
        s.TurnLeft();
    }
    EXPECT_NEAR(s.angle, -0.7854 - 2.5, 1e-12);
    s.TurnLeft();
    s.TurnRight();  // both keys in one frame cancel out
    EXPECT_NEAR(s.angle, -0.7854 - 2.5, 1e-12);
    s.angle = 0.5;
    s.TurnRight();
    EXPECT_DOUBLE_EQ(s.angle, 0.75);
}

TEST(Snake, GrowthStopsAtTheLastPointOfTheRecord) {
    Snake s = FreshSnake(Normal);
    s.angle = 0;
    s.count = kMaxSnakePoints - 3;
    for (int i = 1; i < s.count; ++i) {
        s.points[i] = {14, 273};
    }
    s.grow = 500;
    for (int i = 0; i < 10; ++i) {
        s.Tick();
    }
    EXPECT_EQ(s.count, kMaxSnakePoints);
    EXPECT_EQ(s.grow, 0);  // the rest of the pending growth is dropped
    EXPECT_EQ(s.points[0].x, 14 + 50);
    EXPECT_EQ(s.points[kMaxSnakePoints - 1].x, 14);
    s.grow = 3;  // eating at the cap changes nothing
    s.Tick();
    EXPECT_EQ(s.count, kMaxSnakePoints);
    EXPECT_EQ(s.grow, 0);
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
