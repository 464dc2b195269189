// Food placement and the snake's eat and crash tests.
#include "core/food.h"

#include "core/game_state.h"
#include "core/snake.h"

namespace {

uint32_t randomSeed = 1;

// Squared distances, so that the integer points compare exactly: hypot(dx, dy) < 16 and < 3.3.
constexpr int64_t kEatDistanceSquared = 256;   // eats while below
constexpr int64_t kCrashDistanceSquared = 10;  // kills while at or below

int64_t DistanceSquared(Point a, int32_t x, int32_t y) {
    const int64_t dx = static_cast<int64_t>(a.x) - x;
    const int64_t dy = static_cast<int64_t>(a.y) - y;
    return dx * dx + dy * dy;
}

}  // namespace

void SeedRandom(uint32_t seed) {
    randomSeed = seed;
}

int32_t NextRandom() {
    randomSeed = randomSeed * 214013u + 2531011u;
    return static_cast<int32_t>((randomSeed >> 16) & 0x7FFFu);
}

void PlaceFood() {
    food.x = 35 + NextRandom() % 209;
    food.y = 35 + NextRandom() % 204;
    food.kind = NextRandom() % 10;
}

bool Snake::TryEat(int32_t x, int32_t y, int32_t kind) {
    if (DistanceSquared(points[0], x, y) >= kEatDistanceSquared) {
        return false;
    }
    grow += kind + 4;
    return true;
}

bool Snake::CheckCrash() {
    const Point head = points[0];
    bool dead = head.x <= kFieldLeft || head.y <= kFieldTop || head.x >= kFieldRight || head.y >= kFieldBottom;
    for (int32_t i = 1; i < count && !dead; ++i) {
        dead = DistanceSquared(points[i], head.x, head.y) <= kCrashDistanceSquared;
    }
    if (dead) {
        state = Dead;
    }
    return dead;
}
