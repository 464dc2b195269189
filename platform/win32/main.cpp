// The Windows entry point: hands the module to the game's start-up.
#include <windows.h>

#include <mmsystem.h>

#include "platform/platform.h"

// The frame loop sleeps until each frame's deadline; with the default timer resolution of about 15 ms short frame
// delays would lose their pace. The finer period is given back when the process ends.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    timeBeginPeriod(1);
    const int result = RunGame(reinterpret_cast<PlatformInstance*>(instance));
    timeEndPeriod(1);
    return result;
}
