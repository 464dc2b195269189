// Headless main window: created, shown, focused, dragged and presented to as the test observes it.
#include <vector>

#include "platform/headless/backend.h"
#include "platform/headless/headless.h"

// Stands in for the main window with a few fields that the Platform calls change and the test
// reads back. Focus is the part other files lean on: its changes pass through HeadlessDispatch,
// which updates the flag and then calls MainWndProc, while keyboard polls and modal calls consult
// that flag. HeadlessReset, which restores the whole backend, lives here too.
struct PlatformWindow {
    int32_t width;
    int32_t height;
};

namespace {

constexpr ScreenRect kFullHdScreen = {0, 0, 1920, 1080};

struct WindowState {
    bool failCreation = false;
    bool created = false;
    bool shown = false;
    bool focused = false;
    int32_t left = 0;
    int32_t top = 0;
    std::vector<ScreenRect> workAreas = {kFullHdScreen};
    int dragCount = 0;
    bool followsSkinSize = false;  // a desktop window's answer unless the test asks for a page's
    Bitmap presented;
    int presentCount = 0;
};
WindowState state;
// The only window there is: creating and resizing overwrite it in place, so the pointer handed out
// stays valid.
PlatformWindow theWindow;

}  // namespace

void ResetHeadlessWindow() {
    state = WindowState();
    // Value-initialised, so width and height read 0 until a window is created.
    theWindow = PlatformWindow();
}

// Each file with state of its own needs its reset called here, or one test's leftovers reach the
// next.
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

// The window's focus state follows every focus event the game is handed.
void HeadlessDispatch(const WindowEvent& event) {
    // The flag changes before MainWndProc runs, so a keyboard poll made while FocusGained is being
    // handled already finds the window focused.
    if (event.kind == WindowEventKind::FocusGained) {
        state.focused = true;
    }
    if (event.kind == WindowEventKind::FocusLost) {
        state.focused = false;
    }
    MainWndProc(event);
}

bool TakeFocusForModal() {
    // An error box shown over an open dialog finds the focus already gone and gets false, so
    // closing it does not give the focus back while the dialog is still open.
    if (!state.focused) {
        return false;
    }
    HeadlessDispatch({WindowEventKind::FocusLost, Key::Other, 0, 0});
    return true;
}

void ReturnFocusAfterModal() {
    HeadlessDispatch({WindowEventKind::FocusGained, Key::Other, 0, 0});
}

// ---- Test side -------------------------------------------------------------------------------------------------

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
const Bitmap& HeadlessPresentedPicture() {
    return state.presented;
}
int HeadlessPresentCount() {
    return state.presentCount;
}

// ---- Platform side ---------------------------------------------------------------------------------------------

PlatformWindow* PlatformCreateMainWindow(PlatformInstance*, int32_t width, int32_t height) {
    if (state.failCreation) {
        // `created` stays false, so later position queries and resizes fail as well.
        return nullptr;
    }
    state.created = true;
    theWindow = {width, height};
    return &theWindow;
}

void PlatformShowMainWindow(int32_t left, int32_t top) {
    state.shown = true;
    // Placed before the focus event, so the window procedure already finds the window at its new
    // position.
    HeadlessMoveWindow(left, top);
    HeadlessDispatch({WindowEventKind::FocusGained, Key::Other, 0, 0});
}

int32_t PlatformGetWorkAreas(ScreenRect areas[], int32_t capacity) {
    int32_t count = 0;
    for (const ScreenRect& area : state.workAreas) {
        // Checked before writing: two areas with a capacity of 1 give the first one and a count of
        // 1, and a capacity of 0 touches nothing.
        if (count == capacity) {
            break;
        }
        areas[count++] = area;
    }
    return count;
}

bool PlatformGetWindowPosition(int32_t* left, int32_t* top) {
    // Asks for a created window, not a shown one: a hidden window has a position too.
    if (!state.created) {
        return false;
    }
    *left = state.left;
    *top = state.top;
    return true;
}

void PlatformBeginWindowDrag() {
    // Only counted; the window stays put until the test calls HeadlessMoveWindow.
    ++state.dragCount;
}

bool PlatformResizeMainWindow(int32_t width, int32_t height) {
    if (!state.created || !state.followsSkinSize) {
        return false;
    }
    theWindow = {width, height};
    return true;
}

void PlatformPresent(const Bitmap& frame, const PixelRect changed[], int32_t count) {
    // The picture is carried over from call to call and updated from the listed rectangles, so a
    // change missing from the list is missing from what the test compares.
    CopyRects(state.presented, frame, changed, count);
    // Counts calls, including those with no changed rectangles.
    ++state.presentCount;
}
