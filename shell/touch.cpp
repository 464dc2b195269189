// Steering by touch, counted per half of the field: a touch's lift names where it began, so each finger lets go of
// the arrow it took whatever the other fingers do.
#include "shell/touch.h"

#include "core/snake.h"

namespace {

constexpr int32_t kFieldMiddle = (kFieldLeft + kFieldRight) / 2;

int32_t leftTouches = 0;
int32_t rightTouches = 0;

int32_t& TouchesOnSideOf(int32_t x) {
    return x < kFieldMiddle ? leftTouches : rightTouches;
}

}  // namespace

void HoldTouch(int32_t x) {
    ++TouchesOnSideOf(x);
}

// A lift whose touch was forgotten with the focus finds nothing to let go of.
void LiftTouch(int32_t x) {
    int32_t& touches = TouchesOnSideOf(x);
    if (touches > 0) {
        --touches;
    }
}

ArrowKeys TouchedArrows() {
    ArrowKeys held;
    held.left = leftTouches > 0;
    held.right = rightTouches > 0;
    return held;
}

void ForgetTouches() {
    leftTouches = 0;
    rightTouches = 0;
}
