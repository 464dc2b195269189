// One frame after another, each lasting at least the frame delay, waiting on the event queue in between.
#include "core/frame_loop.h"

#include "core/game_state.h"
#include "core/rules.h"
#include "core/snake.h"
#include "platform/platform.h"
#include "render/frame.h"
#include "shell/keyboard.h"
#include "shell/shutdown.h"

namespace {
constexpr int32_t kSlowestFrameDelay = 101;
constexpr int32_t kFastestSettableDelay = 1;
}  // namespace

void ResetFpsCounter() {
    fpsCounter.frameCount = 0;
    fpsCounter.fpsStart = PlatformTickCount() - 1;
}

uint32_t EffectiveFrameDelay(int32_t frameDelay) {
    if (frameDelay < 0) {
        return kFastestSettableDelay;
    }
    if (frameDelay > kSlowestFrameDelay) {
        return kSlowestFrameDelay;
    }
    return static_cast<uint32_t>(frameDelay);
}

bool PumpMessage() {
    switch (PlatformPumpEvent()) {
        case PumpResult::Nothing:
            return false;
        case PumpResult::Dispatched:
            return true;
        case PumpResult::Quit:
            SaveSettingsAndExit();
    }
    return false;
}

void RunFrame() {
    PollKeyboard();
    snake->Tick();
    UpdateRules();

    const uint32_t now = PlatformTickCount();
    // Unsigned arithmetic with the count before this frame. fpsStart lies a millisecond back, so the divisor is 0
    // only after the clock has wrapped all the way round; count that as one millisecond.
    const uint32_t elapsed = now - fpsCounter.fpsStart;
    fpsCounter.gps = static_cast<int32_t>(fpsCounter.frameCount * 1000u / (elapsed == 0 ? 1u : elapsed));
    ++fpsCounter.frameCount;

    RenderFrame();

    // Every pending event is handled at least once per frame; the delay is read afresh after each round, so a
    // change in the settings dialog applies to this frame already.
    for (;;) {
        while (PumpMessage()) {
        }
        const uint32_t delay = EffectiveFrameDelay(settings.frameDelay);
        if (PlatformTickCount() - now >= delay) {
            break;
        }
        PlatformWaitForEvent(now + delay);
    }
}

void RunFrameLoop() {
    for (;;) {
        RunFrame();
    }
}
