// The page's events for the game, the wait between frames and the page's own end of the session.
#include <emscripten.h>

#include <cmath>

#include "platform/web/backend.h"

namespace {

// The browser runs (paints, delivers input) only while the game waits; every frame must give it that chance, also
// at a frame delay of 0, which never waits.
bool letBrowserRunSincePresent = false;

void Dispatch(PageEvent event, int32_t x, int32_t y) {
    switch (event) {
        case PageEvent::FocusIn:
        case PageEvent::FocusOut:
            ReportPageFocus(event == PageEvent::FocusIn);
            break;
        case PageEvent::Enter:
            HandleWindowEvent({WindowEventKind::KeyPressed, Key::Enter, 0, 0});
            break;
        case PageEvent::F2:
            HandleWindowEvent({WindowEventKind::KeyPressed, Key::F2, 0, 0});
            break;
        case PageEvent::Escape:
            HandleWindowEvent({WindowEventKind::KeyPressed, Key::Escape, 0, 0});
            break;
        case PageEvent::PointerMove:
            HandleWindowEvent({WindowEventKind::PointerMoved, Key::Other, x, y});
            break;
        case PageEvent::PointerDown:
            HandleWindowEvent({WindowEventKind::PointerPressed, Key::Other, x, y});
            break;
        case PageEvent::TouchPressed:
            HandleWindowEvent({WindowEventKind::TouchPressed, Key::Other, x, y});
            break;
        case PageEvent::TouchLifted:
            HandleWindowEvent({WindowEventKind::TouchLifted, Key::Other, x, y});
            break;
        case PageEvent::SkinDropped:
            HandleWindowEvent({WindowEventKind::SettingsRequested, Key::Other, 0, 0});
            break;
        case PageEvent::None:
            break;
    }
}

}  // namespace

void NoteFramePresented() {
    letBrowserRunSincePresent = false;
}

bool PlatformQuitRequested() {
    return tavrik_page_quit_requested() != 0;
}

bool PlatformDispatchEvent() {
    int32_t x = 0;
    int32_t y = 0;
    auto event = static_cast<PageEvent>(tavrik_page_take_event(&x, &y));
    if (event == PageEvent::None && !letBrowserRunSincePresent) {
        letBrowserRunSincePresent = true;
        tavrik_page_yield();
        event = static_cast<PageEvent>(tavrik_page_take_event(&x, &y));
    }
    // Leaving the page while the game yielded ends the session before anything else is handled.
    if (PlatformQuitRequested() || event == PageEvent::None) {
        return false;
    }
    Dispatch(event, x, y);
    return true;
}

void PlatformWaitForEvent(uint32_t deadline) {
    const double nowMs = emscripten_get_now();
    const auto remainingMs = static_cast<int32_t>(deadline - static_cast<uint32_t>(static_cast<int64_t>(nowMs)));
    if (remainingMs <= 0) {
        return;
    }
    // The tick count turns to `deadline` at the start of that millisecond.
    letBrowserRunSincePresent = true;
    tavrik_page_wait(std::floor(nowMs) + remainingMs);
}
