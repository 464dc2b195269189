// One frame after another, each lasting at least the frame delay, waiting on the event queue in between.
#include "shell/frame_loop.h"

#include "core/frame_step.h"
#include "core/game_state.h"
#include "platform/platform.h"
#include "shell/back_buffer.h"
#include "shell/keyboard.h"
#include "shell/shutdown.h"

namespace {
constexpr int32_t kSlowestFrameDelay = 101;
constexpr int32_t kFastestSettableDelay = 1;
}  // namespace

uint32_t EffectiveFrameDelay(int32_t frameDelay) {
    if (frameDelay < 0) {
        return kFastestSettableDelay;
    }
    if (frameDelay > kSlowestFrameDelay) {
        return kSlowestFrameDelay;
    }
    return static_cast<uint32_t>(frameDelay);
}

bool HandlePendingEvent() {
    ExitIfQuitRequested();
    const bool handled = PlatformDispatchEvent();
    ExitIfQuitRequested();
    return handled;
}

void RunFrame() {
    PollKeyboard();
    StepGame();
    const uint32_t now = PlatformTickCount();
    CountFrame(now);
    RenderFrame();

    // Every pending event is handled at least once per frame; the delay is read afresh after each round, so a
    // change in the settings dialog applies to this frame already. The wait comes first: it returns at once for
    // events that came in meanwhile, so a frame that has time left looks at the queue once, not twice.
    for (;;) {
        const uint32_t delay = EffectiveFrameDelay(settings.frameDelay);
        if (PlatformTickCount() - now < delay) {
            PlatformWaitForEvent(now + delay);
        }
        while (HandlePendingEvent()) {
        }
        if (PlatformTickCount() - now >= EffectiveFrameDelay(settings.frameDelay)) {
            break;
        }
    }
}

void RunFrameLoop() {
    for (;;) {
        RunFrame();
    }
}
