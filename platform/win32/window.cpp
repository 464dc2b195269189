// The main window: its class, creation, placement, the monitors' work areas, drag, and showing the frames it is
// handed.
#include "platform/common/display_scale.h"
#include "platform/platform.h"
#include "platform/win32/backend.h"

namespace win32 {
HINSTANCE moduleInstance = nullptr;
HWND mainWindowHandle = nullptr;
}  // namespace win32

using win32::AcquireKeyboard;
using win32::mainWindowHandle;
using win32::UnacquireKeyboard;

namespace {

constexpr char kClassName[] = "TavrikClass";
constexpr char kWindowTitle[] = "The Tavrik!";
constexpr WPARAM kDragFromClientArea = 0xF012;  // SC_MOVE with the caption hit code: move with the mouse

const Bitmap* shownFrame = nullptr;  // the shell's kept copy of the last frame presented, which the window shows
SIZE skinSize = {};                  // the window's client size at a scale factor of 1
int32_t scaleFactor = 1;             // each skin pixel is shown as a scaleFactor-by-scaleFactor block of screen pixels

Key KeyFromVirtualKey(WPARAM virtualKey) {
    switch (virtualKey) {
        case VK_RETURN:
            return Key::Enter;
        case VK_F2:
            return Key::F2;
        case VK_ESCAPE:
            return Key::Escape;
        default:
            return Key::Other;
    }
}

void Dispatch(WindowEventKind kind, Key key = Key::Other, int32_t x = 0, int32_t y = 0) {
    HandleWindowEvent(WindowEvent{kind, key, x, y});
}

// The monitor's DPI. GetDpiForWindow is looked up rather than linked, so that the game still starts on a Windows
// older than 10, where the screen's DPI is the one there is.
UINT WindowDpi(HWND window) {
    using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowCall>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow != nullptr) {
        return getDpiForWindow(window);
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

// The window's size for the current factor at the given top-left corner, in screen pixels.
void PlaceWindow(HWND window, int32_t left, int32_t top, UINT flags) {
    SetWindowPos(window, HWND_TOP, left, top, skinSize.cx * scaleFactor, skinSize.cy * scaleFactor, flags);
}

// Where a rectangle of the frame lands in the window's client area.
RECT FrameToWindow(const RECT& frame) {
    return RECT{frame.left * scaleFactor, frame.top * scaleFactor, frame.right * scaleFactor,
                frame.bottom * scaleFactor};
}

// Mouse positions reach the game in whole skin pixels, so the menu works the same at every factor. A captured
// pointer left of or above the window has a negative coordinate, which stays left of or above it.
int32_t SkinCoordinate(WORD windowCoordinate) {
    const int32_t signedCoordinate = static_cast<int16_t>(windowCoordinate);
    const int32_t floored = signedCoordinate < 0 ? signedCoordinate - (scaleFactor - 1) : signedCoordinate;
    return floored / scaleFactor;
}

// COLORONCOLOR drops the rows and columns it does not need instead of blending them: at a whole factor every
// skin pixel becomes a uniform block.
void PaintFrame(HDC dc, const Bitmap& frame) {
    // The raster's pixels are laid out as a top-down 32-bit DIB, so they are copied without conversion.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = frame.width;
    info.bmiHeader.biHeight = -frame.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const RECT target = FrameToWindow(RECT{0, 0, frame.width, frame.height});
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, 0, 0,
                  frame.width, frame.height, frame.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

void PaintShownFrame(HWND window) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    if (shownFrame != nullptr && !shownFrame->IsEmpty()) {
        PaintFrame(dc, *shownFrame);
    }
    EndPaint(window, &paint);
}

// Moved to a monitor of another DPI: the new factor, at the position the system suggests.
void ChangeDpi(HWND window, WPARAM wParam, LPARAM lParam) {
    scaleFactor = ScaleFactorForDpi(HIWORD(wParam));
    const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
    PlaceWindow(window, suggested->left, suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, FALSE);
}

// A rectangle of the kept frame, in frame pixels, is to be painted again.
void InvalidateFrameRect(const PixelRect& rect) {
    const RECT area = FrameToWindow(RECT{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height});
    InvalidateRect(mainWindowHandle, &area, FALSE);
}

// Each message is translated once into the game's event; the default handling always follows, as the game
// expects (Alt+F4 closes the window, dragging moves it).
LRESULT CALLBACK NativeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
            Dispatch(WindowEventKind::CloseRequested);
            break;
        case WM_SETFOCUS:
            AcquireKeyboard();
            Dispatch(WindowEventKind::FocusGained);
            break;
        case WM_KILLFOCUS:
            UnacquireKeyboard();
            Dispatch(WindowEventKind::FocusLost);
            break;
        case WM_PAINT:
            PaintShownFrame(window);
            break;
        case WM_KEYDOWN:
            Dispatch(WindowEventKind::KeyPressed, KeyFromVirtualKey(wParam));
            break;
        case WM_MOUSEMOVE:
            Dispatch(WindowEventKind::PointerMoved, Key::Other, SkinCoordinate(LOWORD(lParam)),
                     SkinCoordinate(HIWORD(lParam)));
            break;
        case WM_DPICHANGED:
            ChangeDpi(window, wParam, lParam);
            break;
        case WM_LBUTTONDOWN:
            Dispatch(WindowEventKind::PointerPressed, Key::Other, SkinCoordinate(LOWORD(lParam)),
                     SkinCoordinate(HIWORD(lParam)));
            break;
        // Sent to the main window even while a modal dialog runs its own loop, so the game can save from any state:
        // the query closes the open dialogs, so that a run waiting for its name still enters the table; the end
        // itself saves at once in case the game has not left by then. It may come before a dialog the query closed
        // has returned, since a sent message is taken before the loop sees its dialog ended: the name dialog enters
        // its answer in the table as it closes, not after.
        case WM_QUERYENDSESSION:
            win32::RequestQuit();
            return TRUE;
        case WM_ENDSESSION:
            if (wParam != FALSE) {
                Dispatch(WindowEventKind::SessionEnding);
            }
            return 0;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterMainClass(HINSTANCE instance) {
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = NativeWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kIconResource));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = CreateSolidBrush(RGB(0, 0, 0));
    windowClass.lpszClassName = kClassName;
    return RegisterClassA(&windowClass) != 0;
}

struct WorkAreaList {
    ScreenRect* areas;
    int32_t capacity;
    int32_t count;
    HMONITOR primary;  // listed first, so skipped when the monitors are enumerated
};

void AddWorkArea(WorkAreaList* list, HMONITOR monitor) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (list->count == list->capacity || !GetMonitorInfoA(monitor, &info)) {
        return;
    }
    const RECT& work = info.rcWork;
    list->areas[list->count++] = ScreenRect{work.left, work.top, work.right - work.left, work.bottom - work.top};
}

BOOL CALLBACK AddOtherWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    auto* list = reinterpret_cast<WorkAreaList*>(data);
    if (monitor != list->primary) {
        AddWorkArea(list, monitor);
    }
    return TRUE;
}

}  // namespace

bool PlatformCreateMainWindow(int32_t width, int32_t height) {
    const HINSTANCE module = win32::moduleInstance;
    if (!RegisterMainClass(module)) {
        return false;
    }
    mainWindowHandle =
        CreateWindowExA(0, kClassName, kWindowTitle, WS_POPUP, 0, 0, width, height, nullptr, nullptr, module, nullptr);
    if (mainWindowHandle != nullptr) {
        skinSize = SIZE{width, height};
        scaleFactor = ScaleFactorForDpi(static_cast<int32_t>(WindowDpi(mainWindowHandle)));
        PlaceWindow(mainWindowHandle, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return mainWindowHandle != nullptr;
}

void PlatformShowMainWindow(int32_t left, int32_t top) {
    PlaceWindow(mainWindowHandle, left, top, SWP_SHOWWINDOW);
    Dispatch(WindowEventKind::WindowShown);
}

// The primary monitor is the one at the origin of the screen's coordinates.
int32_t PlatformGetWorkAreas(ScreenRect areas[], int32_t capacity) {
    if (capacity <= 0) {
        return 0;
    }
    WorkAreaList list = {areas, capacity, 0, MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)};
    AddWorkArea(&list, list.primary);
    EnumDisplayMonitors(nullptr, nullptr, AddOtherWorkArea, reinterpret_cast<LPARAM>(&list));
    return list.count;
}

bool PlatformGetWindowPosition(int32_t* left, int32_t* top) {
    RECT rect;
    if (mainWindowHandle == nullptr || !GetWindowRect(mainWindowHandle, &rect)) {
        return false;
    }
    *left = rect.left;
    *top = rect.top;
    return true;
}

void PlatformBeginWindowDrag() {
    ReleaseCapture();
    SendMessageA(mainWindowHandle, WM_SYSCOMMAND, kDragFromClientArea, 0);
}

// The window keeps the first skin's size for the whole run.
bool PlatformResizeMainWindow(int32_t, int32_t) {
    return false;
}

void PlatformPresent(const Bitmap& frame, const PixelRect changed[], int32_t count) {
    // Only what changed is painted again.
    shownFrame = &frame;
    for (int32_t i = 0; i < count; ++i) {
        InvalidateFrameRect(changed[i]);
    }
    // Painted now, not when the queue is next looked at: a pending paint would end the frame's wait at once.
    if (count > 0 && mainWindowHandle != nullptr) {
        UpdateWindow(mainWindowHandle);
    }
}
