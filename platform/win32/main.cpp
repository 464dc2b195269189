// The Windows entry point: keeps the module for the backend, then the game's start-up.
#include <windows.h>

#include <mmsystem.h>

#include "platform/platform.h"
#include "platform/win32/backend.h"

// The module is kept first of all: start-up may run a dialog from its resources before the main window exists.
// The frame loop sleeps until each frame's deadline; with the default timer resolution of about 15 ms short frame
// delays would lose their pace. The finer period is given back when the process ends.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    win32::moduleInstance = instance;
    timeBeginPeriod(1);
    const int result = RunGame();
    timeEndPeriod(1);
    return result;
}
