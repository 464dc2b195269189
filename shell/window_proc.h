// The main window's events: the focus, Enter/F2/Esc, the pointer, touches and the mouse menu.
#pragma once

#include "platform/platform.h"

// HandleWindowEvent, which every backend hands each translated event to, is declared in platform/platform.h.

// Runs the menu command under the stored pointer position; false when the pointer is over no menu area.
bool HandleMenuClick();
