// Headless event queue: the test's scripted events, handed to the window procedure one per pump.
#include <deque>

#include "platform/headless/backend.h"
#include "platform/headless/headless.h"

namespace {

struct QueuedEvent {
    bool quit;
    WindowEvent event;
};
std::deque<QueuedEvent> queue;
bool quitRequested = false;

}  // namespace

void ResetHeadlessEvents() {
    queue.clear();
    quitRequested = false;
}

void HeadlessPushEvent(const WindowEvent& event) {
    queue.push_back({false, event});
}
void HeadlessPushQuit() {
    queue.push_back({true, {}});
}
void HeadlessRequestQuit(PlatformDialog* open) {
    quitRequested = true;
    if (open != nullptr) {
        CancelDialog(open);
    }
}
bool PlatformQuitRequested() {
    return quitRequested;
}
bool HeadlessEventsPending() {
    return !queue.empty();
}

PumpResult PlatformPumpEvent() {
    if (quitRequested) {
        return PumpResult::Quit;
    }
    if (queue.empty()) {
        return PumpResult::Nothing;
    }
    const QueuedEvent next = queue.front();
    queue.pop_front();
    if (next.quit) {
        return PumpResult::Quit;
    }
    HeadlessDispatch(next.event);
    return PumpResult::Dispatched;
}

// Nothing arrives while the game waits, so waiting with an empty queue jumps to the deadline.
void PlatformWaitForEvent(uint32_t deadline) {
    if (HeadlessEventsPending()) {
        return;
    }
    if (static_cast<int32_t>(deadline - PlatformTickCount()) > 0) {
        HeadlessSetTime(deadline);
    }
}
