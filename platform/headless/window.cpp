// Headless main window: created, shown, dragged and presented to as the test observes it.
#include <vector>

#include "platform/headless/backend.h"
#include "platform/headless/headless.h"

namespace {

struct WindowSize {
    int32_t width;
    int32_t height;
};

// Left, top, width, height: a single monitor with no panels, its corner at the origin.
constexpr ScreenRect kFullHdScreen = {0, 0, 1920, 1080};

struct WindowState {
    bool failCreation = false;
    bool created = false;
    bool shown = false;
    int32_t left = 0;
    int32_t top = 0;
    std::vector<ScreenRect> workAreas = {kFullHdScreen};
    int dragCount = 0;
    bool followsSkinSize = false;  // a desktop window's answer unless the test asks for a page's
    Bitmap presented;
    int presentCount = 0;
};
WindowState state;
WindowSize theWindow;

}  // namespace

void ResetHeadlessWindow() {
    state = WindowState();
    // The members have no initialisers of their own; the empty parentheses make both sizes zero.
    theWindow = WindowSize();
}

// The parts keep separate states, so each has its own reset here; a part left out would carry one
// test's settings into the next.
void HeadlessReset() {
    ResetHeadlessClock();
    ResetHeadlessEvents();
    ResetHeadlessWindow();
    ResetHeadlessDesktop();
    ResetHeadlessFiles();
    ResetHeadlessDialogs();
    ResetHeadlessKeyboard();
    ResetHeadlessStore();
}

// Runs the shell's handler at once, with no queue between: its effects are there when this
// returns.
void HeadlessDispatch(const WindowEvent& event) {
    HandleWindowEvent(event);
}

// ---- Test side -------------------------------------------------------------------------------------------------

void HeadlessFailWindowCreation() {
    state.failCreation = true;
}
bool HeadlessWindowShown() {
    return state.shown;
}

// Changes only the reported position and sends no event, whether the test or
// PlatformShowMainWindow calls it.
void HeadlessMoveWindow(int32_t left, int32_t top) {
    state.left = left;
    state.top = top;
}

void HeadlessSetWorkAreas(const std::vector<ScreenRect>& areas) {
    state.workAreas = areas;
}

void HeadlessLetWindowFollowSkinSize(bool follows) {
    state.followsSkinSize = follows;
}

int32_t HeadlessWindowWidth() {
    return theWindow.width;
}

int32_t HeadlessWindowHeight() {
    return theWindow.height;
}

int HeadlessDragCount() {
    return state.dragCount;
}
// A reference to the live picture, which the next present changes; a test comparing two frames
// needs its own copy.
const Bitmap& HeadlessPresentedPicture() {
    return state.presented;
}
int HeadlessPresentCount() {
    return state.presentCount;
}

// ---- Platform side ---------------------------------------------------------------------------------------------

bool PlatformCreateMainWindow(int32_t width, int32_t height) {
    if (state.failCreation) {
        return false;
    }
    state.created = true;
    theWindow = {width, height};
    return true;
}

// The window is on the screen at once; the focus comes when the test's system gives it.
void PlatformShowMainWindow(int32_t left, int32_t top) {
    state.shown = true;
    // The position is stored before the event goes out, so a handler that asks for it already gets
    // the new one.
    HeadlessMoveWindow(left, top);
    HeadlessDispatch({WindowEventKind::WindowShown, Key::Other, 0, 0});
}

int32_t PlatformGetWorkAreas(ScreenRect areas[], int32_t capacity) {
    int32_t count = 0;
    for (const ScreenRect& area : state.workAreas) {
        // With two areas and a capacity of 1, only the first is written and 1 is returned; a
        // capacity of 0 writes nothing.
        if (count == capacity) {
            break;
        }
        areas[count++] = area;
    }
    return count;
}

bool PlatformGetWindowPosition(int32_t* left, int32_t* top) {
    if (!state.created) {
        return false;
    }
    *left = state.left;
    *top = state.top;
    return true;
}

void PlatformBeginWindowDrag() {
    // The drag is only counted and returns at once; the window stays put until the test calls
    // HeadlessMoveWindow.
    ++state.dragCount;
}

bool PlatformResizeMainWindow(int32_t width, int32_t height) {
    // A refusal leaves the size as it was, so the shell goes on with the size given at creation.
    if (!state.created || !state.followsSkinSize) {
        return false;
    }
    theWindow = {width, height};
    return true;
}

void PlatformPresent(const Bitmap& frame, const PixelRect changed[], int32_t count) {
    CopyRects(state.presented, frame, changed, count);
    // Counts calls, including those whose list of changed rectangles is empty.
    ++state.presentCount;
}
