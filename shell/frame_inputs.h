// What the next frame shows, gathered from the game's records for the composer, which reads none of them itself.
#pragma once

#include "render/frame.h"

// Back buffer, every frame: makes `inputs` the inputs of the frame the game's state would compose now. Nothing it
// held stays but the storage of its points, so that gathering a frame of play into a kept record allocates nothing.
void GatherFrameInputs(FrameInputs& inputs);
