// The composition of one frame from the game's state.
#pragma once

#include <cstdint>
#include <vector>

#include "core/game_state.h"
#include "core/snake.h"
#include "render/frame_diff.h"
#include "render/raster.h"
#include "render/skin.h"

// What of the game's state a frame shows, the skin aside; the shell gathers them. With the same skin, equal inputs
// compose the same picture, so a frame whose inputs are the last one's need not be composed again.
struct FrameInputs {
    bool hasSnake = false;
    int32_t state = 0;
    std::vector<Point> points;  // in play: the body, food and info lines
    Food food = {};
    bool showInfo = false;
    int32_t gps = 0;
    HighScores highScores = {};       // on the table
    uint32_t highlightedButtons = 0;  // one bit per menu button under the pointer
    int32_t score = 0;
};

bool SameFrameInputs(const FrameInputs& a, const FrameInputs& b);

// Composes the whole picture for `inputs` in `skin` into `target` (the size of the skin's background).
void ComposeFrame(Bitmap& target, const SkinAssets& skin, const FrameInputs& inputs);

// `target` holds the picture composed for `shown`; turns it into the picture for `next`, exactly as ComposeFrame
// would, drawing again only around what changed. `changed.regions` become the regions drawn again: every pixel that
// now differs lies in one of them; `changed.changedThroughout` becomes the bounds of a snake moved on by a step when
// no two neighbouring colours of the skin are alike, and is empty otherwise. A caller that keeps `changed` from frame
// to frame lets a frame allocate nothing.
void ComposeChanges(Bitmap& target, const SkinAssets& skin, const FrameInputs& shown, const FrameInputs& next,
                    ChangedRegions& changed);
