// The handles start-up takes from the platform.
#include "shell/app_handles.h"

PlatformInstance* appInstance = nullptr;
PlatformWindow* mainWindow = nullptr;

void ResetAppHandles() {
    appInstance = nullptr;
    mainWindow = nullptr;
}
