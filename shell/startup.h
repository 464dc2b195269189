// Start-up: everything prepared in its fixed order, then the frame loop for good.
#pragma once

#include "platform/platform.h"

// Everything RunGame (the backend's entry point, declared in platform/platform.h) does before the frame loop; false
// when the main window cannot be created. Tests run the frames themselves after it.
bool StartGame();
