// The main window's procedure: focus pause and resume, Enter/F2/Esc, the pointer and the mouse menu.
#pragma once

#include "platform/platform.h"

// MainWndProc, which every backend hands each translated event to, is declared in platform/platform.h.

// Runs the menu command under the stored pointer position; false when the pointer is over no menu area.
bool HandleMenuClick();
