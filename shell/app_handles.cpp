// What start-up learns from the platform.
#include "shell/app_handles.h"

bool mainWindowCreated = false;

void ResetAppHandles() {
    mainWindowCreated = false;
}
