// The main window: its class, creation, placement, the monitors' work areas, drag, and showing the frames it is
// handed.
#include "platform/platform.h"
#include "platform/win32/backend.h"

namespace win32 {
HINSTANCE moduleInstance = nullptr;
HWND mainWindowHandle = nullptr;
}  // namespace win32

using win32::LogFrameTime;
using win32::LogWindowMapped;
using win32::mainWindowHandle;

namespace {

constexpr char kClassName[] = "TavrikClass";
constexpr char kWindowTitle[] = "The Tavrik!";
constexpr WPARAM kDragFromClientArea = 0xF012;  // SC_MOVE with the caption hit code: move with the mouse

Bitmap shownFrame;  // the last frame presented: what the window shows and repaints from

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
    MainWndProc(WindowEvent{kind, key, x, y});
}

void PaintShownFrame(HWND window) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    if (!shownFrame.IsEmpty()) {
        // The raster's pixels are laid out as a top-down 32-bit DIB, so they are copied without conversion.
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = shownFrame.width;
        info.bmiHeader.biHeight = -shownFrame.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, 0, 0, shownFrame.width, shownFrame.height, 0, 0, 0, shownFrame.height,
                          shownFrame.pixels.data(), &info, DIB_RGB_COLORS);
    }
    EndPaint(window, &paint);
}

// A rectangle of the kept frame, in frame pixels, is to be painted again.
void InvalidateFrameRect(const PixelRect& rect) {
    const RECT area = {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
    InvalidateRect(mainWindowHandle, &area, FALSE);
}

// Each message is translated once into the game's event; the default handling always follows, as the game
// expects (Alt+F4 closes the window, dragging moves it).
LRESULT CALLBACK NativeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
            Dispatch(WindowEventKind::Destroyed);
            break;
        case WM_SETFOCUS:
            Dispatch(WindowEventKind::FocusGained);
            break;
        case WM_KILLFOCUS:
            Dispatch(WindowEventKind::FocusLost);
            break;
        case WM_PAINT:
            PaintShownFrame(window);
            break;
        case WM_KEYDOWN:
            Dispatch(WindowEventKind::KeyDown, KeyFromVirtualKey(wParam));
            break;
        case WM_MOUSEMOVE:
            Dispatch(WindowEventKind::MouseMove, Key::Other, LOWORD(lParam), HIWORD(lParam));
            break;
        case WM_LBUTTONDOWN:
            Dispatch(WindowEventKind::LeftButtonDown);
            break;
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

PlatformWindow* PlatformCreateMainWindow(PlatformInstance* instance, int32_t width, int32_t height) {
    const HINSTANCE module = reinterpret_cast<HINSTANCE>(instance);
    if (!RegisterMainClass(module)) {
        return nullptr;
    }
    mainWindowHandle =
        CreateWindowExA(0, kClassName, kWindowTitle, WS_POPUP, 0, 0, width, height, nullptr, nullptr, module, nullptr);
    return reinterpret_cast<PlatformWindow*>(mainWindowHandle);
}

void PlatformShowMainWindow(int32_t left, int32_t top) {
    RECT rect;
    GetWindowRect(mainWindowHandle, &rect);
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    SetWindowPos(mainWindowHandle, HWND_TOP, left, top, width, height, SWP_SHOWWINDOW);
    LogWindowMapped();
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

void PlatformPresent(const Bitmap& frame, const PixelRect changed[], int32_t count) {
    LogFrameTime();
    // Only what changed is copied and painted again.
    CopyRects(shownFrame, frame, changed, count);
    for (int32_t i = 0; i < count; ++i) {
        InvalidateFrameRect(changed[i]);
    }
}
