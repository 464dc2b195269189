// Headless clock, main window, event queue, links, skin folders and process exit.
#include <deque>

#include "platform/headless/headless.h"
#include "platform/headless/backend.h"
#include "shell/window_proc.h"

struct PlatformWindow {
    int32_t width;
    int32_t height;
};

namespace {

constexpr uint32_t kStartTime = 1000;

struct QueuedEvent {
    bool quit;
    WindowEvent event;
};

struct WindowState {
    uint32_t now = kStartTime;
    bool failCreation = false;
    bool created = false;
    bool shown = false;
    bool focused = false;
    int32_t left = 0;
    int32_t top = 0;
    int dragCount = 0;
    bool repaintRequested = false;
    std::deque<QueuedEvent> queue;
    Bitmap presented;
    int presentCount = 0;
    std::vector<std::string> links;
    std::vector<std::string> skinFolders;
};
WindowState state;
PlatformWindow theWindow;

void Dispatch(const WindowEvent& event) {
    if (event.kind == WindowEventKind::FocusGained) {
        state.focused = true;
    }
    if (event.kind == WindowEventKind::FocusLost) {
        state.focused = false;
    }
    MainWndProc(event);
}

}  // namespace

void ResetHeadlessWindow() {
    state = WindowState();
    theWindow = PlatformWindow();
}

void HeadlessReset() {
    ResetHeadlessWindow();
    ResetHeadlessDialogs();
    ResetHeadlessKeyboard();
    ResetHeadlessStore();
}

bool TakeFocusForModal() {
    if (!state.focused) {
        return false;
    }
    Dispatch({WindowEventKind::FocusLost, Key::Other, 0, 0});
    return true;
}

void ReturnFocusAfterModal() {
    Dispatch({WindowEventKind::FocusGained, Key::Other, 0, 0});
}

// ---- Test side -------------------------------------------------------------------------------------------------

void HeadlessSetTime(uint32_t now) {
    state.now = now;
}
void HeadlessAdvanceTime(uint32_t milliseconds) {
    state.now += milliseconds;
}
void HeadlessFailWindowCreation() {
    state.failCreation = true;
}
bool HeadlessWindowShown() {
    return state.shown;
}
bool HeadlessWindowFocused() {
    return state.focused;
}

void HeadlessMoveWindow(int32_t left, int32_t top) {
    state.left = left;
    state.top = top;
}

int HeadlessDragCount() {
    return state.dragCount;
}
void HeadlessPushEvent(const WindowEvent& event) {
    state.queue.push_back({false, event});
}
void HeadlessPushQuit() {
    state.queue.push_back({true, {}});
}
bool HeadlessEventsPending() {
    return !state.queue.empty() || state.repaintRequested;
}
const Bitmap& HeadlessPresentedPicture() {
    return state.presented;
}
int HeadlessPresentCount() {
    return state.presentCount;
}
const std::vector<std::string>& HeadlessOpenedLinks() {
    return state.links;
}
void HeadlessSetSkinFolders(const std::vector<std::string>& folders) {
    state.skinFolders = folders;
}

// ---- Platform side ---------------------------------------------------------------------------------------------

uint32_t PlatformTickCount() {
    return state.now;
}

PlatformWindow* PlatformCreateMainWindow(PlatformInstance*, int32_t width, int32_t height) {
    if (state.failCreation) {
        return nullptr;
    }
    state.created = true;
    theWindow = {width, height};
    return &theWindow;
}

void PlatformShowMainWindow(int32_t left, int32_t top) {
    state.shown = true;
    HeadlessMoveWindow(left, top);
    Dispatch({WindowEventKind::FocusGained, Key::Other, 0, 0});
}

bool PlatformGetWindowPosition(int32_t* left, int32_t* top) {
    if (!state.created) {
        return false;
    }
    *left = state.left;
    *top = state.top;
    return true;
}

void PlatformRequestRepaint() {
    state.repaintRequested = true;
}
void PlatformBeginWindowDrag() {
    ++state.dragCount;
}

void PlatformPresent(const Bitmap& backBuffer) {
    state.presented = backBuffer;
    ++state.presentCount;
}

// Queued events first; a requested repaint comes when the queue is empty, as a real paint event does.
PumpResult PlatformPumpEvent() {
    if (!state.queue.empty()) {
        const QueuedEvent next = state.queue.front();
        state.queue.pop_front();
        if (next.quit) {
            return PumpResult::Quit;
        }
        Dispatch(next.event);
        return PumpResult::Dispatched;
    }
    if (!state.repaintRequested) {
        return PumpResult::Nothing;
    }
    state.repaintRequested = false;
    Dispatch({WindowEventKind::Paint, Key::Other, 0, 0});
    return PumpResult::Dispatched;
}

// Nothing arrives while the game waits, so waiting with an empty queue jumps to the deadline.
void PlatformWaitForEvent(uint32_t deadline) {
    if (HeadlessEventsPending()) {
        return;
    }
    if (static_cast<int32_t>(deadline - state.now) > 0) {
        state.now = deadline;
    }
}

void PlatformOpenLink(const char* target) {
    state.links.emplace_back(target);
}

int32_t PlatformSkinFolders(const char* folders[], int32_t capacity) {
    int32_t count = 0;
    for (const std::string& folder : state.skinFolders) {
        if (count == capacity) {
            break;
        }
        folders[count++] = folder.c_str();
    }
    return count;
}

void PlatformExitProcess(int32_t code) {
    throw HeadlessExit{code};
}
