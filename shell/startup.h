// Start-up: everything prepared in its fixed order, then the frame loop for good.
#pragma once

#include "core/game_state.h"

// The backend's entry point calls this. Returns -1 when the main window cannot be created; otherwise the process
// ends inside the frame loop through shutdown.
int RunGame(PlatformInstance* instance);

// Everything RunGame does before the frame loop; false when the main window cannot be created. Tests run the
// frames themselves after it.
bool StartGame(PlatformInstance* instance);
