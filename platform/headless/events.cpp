// Headless event queue: the test's scripted events, each handed to the game once it has arrived, one per dispatch.
#include <algorithm>
#include <deque>

#include "platform/headless/backend.h"
#include "platform/headless/headless.h"

namespace {

struct QueuedEvent {
    uint32_t arrival;  // on the virtual clock
    bool quit;
    WindowEvent event;
};
std::deque<QueuedEvent> queue;  // in the order of arrival
bool quitRequested = false;

// Signed differences, so that the clock's wrap does not turn a past time into a future one.
bool Before(uint32_t time, uint32_t other) {
    return static_cast<int32_t>(time - other) < 0;
}

// Behind every event that arrives at the same time or earlier, so that pushes of one time keep their order.
void Enqueue(const QueuedEvent& queued) {
    const auto later = std::find_if(queue.begin(), queue.end(),
                                    [&](const QueuedEvent& q) { return Before(queued.arrival, q.arrival); });
    queue.insert(later, queued);
}

bool FrontHasArrived() {
    return !queue.empty() && !Before(PlatformTickCount(), queue.front().arrival);
}

}  // namespace

void ResetHeadlessEvents() {
    queue.clear();
    quitRequested = false;
}

void HeadlessPushEvent(const WindowEvent& event) {
    HeadlessPushEventAt(PlatformTickCount(), event);
}
void HeadlessPushEventAt(uint32_t arrival, const WindowEvent& event) {
    Enqueue({arrival, false, event});
}
void HeadlessPushQuit() {
    Enqueue({PlatformTickCount(), true, {}});
}
void HeadlessRequestQuit(HeadlessDialog* open) {
    quitRequested = true;
    if (open != nullptr) {
        CancelDialog(open);
    }
}
bool PlatformQuitRequested() {
    return quitRequested;
}
bool HeadlessEventsPending() {
    return FrontHasArrived();
}

bool PlatformDispatchEvent() {
    if (quitRequested || !FrontHasArrived()) {
        return false;
    }
    const QueuedEvent next = queue.front();
    queue.pop_front();
    if (next.quit) {
        quitRequested = true;
        return false;
    }
    HeadlessDispatch(next.event);
    return true;
}

// Waiting with nothing arrived jumps the clock to the deadline, or to the next event's arrival when that comes first.
void PlatformWaitForEvent(uint32_t deadline) {
    if (HeadlessEventsPending()) {
        return;
    }
    const uint32_t wakeUp =
        !queue.empty() && Before(queue.front().arrival, deadline) ? queue.front().arrival : deadline;
    if (Before(PlatformTickCount(), wakeUp)) {
        HeadlessSetTime(wakeUp);
    }
}
