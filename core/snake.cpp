// Steering, the per-tick motion of the snake, and its eat and crash tests.
#include "core/snake.h"

#include <cmath>

#include "core/game_state.h"

namespace {

constexpr double kTurnStep = 0.25;
constexpr double kStepLength = 5.0;

// Squared distances, so that the integer points compare exactly: hypot(dx, dy) < 16 and < 3.3.
constexpr int64_t kEatDistanceSquared = 256;   // eats while below
constexpr int64_t kCrashDistanceSquared = 10;  // kills while at or below

int64_t DistanceSquared(Point a, int32_t x, int32_t y) {
    const int64_t dx = static_cast<int64_t>(a.x) - x;
    const int64_t dy = static_cast<int64_t>(a.y) - y;
    return dx * dx + dy * dy;
}

}  // namespace

Snake::Snake() : grow(10), swayCounter(8), style(0), state(Playing), angle(-0.7854), points(), count(1) {
    points[0] = {14, 273};
}

void Snake::TurnLeft() {
    angle -= kTurnStep;
}

void Snake::TurnRight() {
    angle += kTurnStep;
}

void Snake::Tick() {
    if (state != Playing) {
        return;
    }

    // The array has no room past its last point: growth beyond it is dropped.
    if (grow != 0 && count >= kMaxSnakePoints) {
        grow = 0;
    }
    if (grow != 0) {
        ++count;
        points[count - 1] = points[count - 2];
        --grow;
    }

    for (int32_t i = count - 1; i >= 1; --i) {
        points[i] = points[i - 1];
    }

    points[0].x += static_cast<int32_t>(kStepLength * std::cos(angle));
    points[0].y += static_cast<int32_t>(kStepLength * std::sin(angle));

    if (style != 0) {
        const int32_t half = style / 2;
        if (swayCounter > half) {
            TurnLeft();
        }
        --swayCounter;
        if (swayCounter < half) {
            TurnRight();
        }
        --swayCounter;
        if (swayCounter == 0) {
            swayCounter = style;
        }
    }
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
