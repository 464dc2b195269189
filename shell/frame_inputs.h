// What the next frame shows, gathered from the game's records for the composer, which reads none of them itself.
#pragma once

#include "render/frame.h"

// Back buffer, every frame: the inputs of the frame the game's state would compose now.
FrameInputs GatherFrameInputs();
