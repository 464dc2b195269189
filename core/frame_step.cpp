// One frame's changes to the game's state, and the frames-per-second figure.
#include "core/frame_step.h"

#include "core/game_state.h"
#include "core/rules.h"
#include "core/snake.h"

void StepGame() {
    snake->Tick();
    UpdateRules();
}

void CountFrame(uint32_t now) {
    // Unsigned arithmetic with the count before this frame. fpsStart lies a millisecond back, so the divisor is 0
    // only after the clock has wrapped all the way round; count that as one millisecond.
    const uint32_t elapsed = now - fpsCounter.fpsStart;
    fpsCounter.gps = static_cast<int32_t>(fpsCounter.frameCount * 1000u / (elapsed == 0 ? 1u : elapsed));
    ++fpsCounter.frameCount;
}

void ResetFpsCounter(uint32_t now) {
    fpsCounter.frameCount = 0;
    fpsCounter.fpsStart = now - 1;
}
