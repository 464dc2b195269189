// What changed between the picture last shown and the next one, as a few rectangles, so a window repaints only
// those.
#pragma once

#include <cstdint>
#include <vector>

#include "render/raster.h"

// Enough for the separate things that change in one frame (snake head and tail, food, texts, a button).
constexpr int32_t kMaxChangedRects = 16;

// Where a frame may differ from the one shown: every pixel that differs lies in one of the `regions`, or in
// `changedThroughout`, where comparing would find next to nothing to leave out, so that its pixels are taken as changed
// without being compared (a snake moved on by a step changes the colour of nearly every pixel within its bounds).
struct ChangedRegions {
    std::vector<PixelRect> regions;
    PixelRect changedThroughout = {0, 0, 0, 0};
};

// Writes rectangles that together cover every pixel in which `next` differs from `shown` and returns how many; 0
// when the pictures are equal. Each band of consecutive changed rows gives one rectangle as wide as its changes;
// bands left over once `capacity` is reached are joined into the last one. Pictures of different sizes give the
// whole of `next`.
int32_t FindChangedRects(const Bitmap& shown, const Bitmap& next, PixelRect rects[], int32_t capacity);
// The same, when every differing pixel is known to lie in one of the `changed` regions (as ComposeChanges reports
// them): only those are compared, and the rectangles are the ones FindChangedRects would find if every pixel of
// `changed.changedThroughout` differed.
int32_t FindChangedRectsWithin(const Bitmap& shown, const Bitmap& next, const ChangedRegions& changed,
                               PixelRect rects[], int32_t capacity);

// Copies the rectangles of `source` into `target`, which takes the size of `source` first when it differs.
void CopyRects(Bitmap& target, const Bitmap& source, const PixelRect rects[], int32_t count);
