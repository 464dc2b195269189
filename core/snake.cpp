// Steering and the per-tick motion of the snake.
#include "core/snake.h"

#include <cmath>

#include "core/game_state.h"

namespace {
constexpr double kTurnStep = 0.25;
constexpr double kStepLength = 5.0;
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
