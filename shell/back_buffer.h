// The back buffer: the off-screen picture each frame is composed into, and the kept copy the platform shows.
#pragma once

#include <cstdint>

#include "render/frame.h"
#include "render/frame_diff.h"
#include "render/raster.h"

struct BackBuffer {
    Bitmap bitmap;     // the frame being composed
    Bitmap presented;  // the last frame handed to the platform: what the window shows, and what the next one changes
    FrameInputs presentedInputs;  // what `presented` shows, unless the next frame is composed whole
    FrameInputs nextInputs;       // what the frame being composed shows; kept, as the last one's, for its storage
    bool composeWhole = true;     // the first frame, and the first after a new skin
    ChangedRegions redrawn;       // the regions the last frame drew again, kept for their storage
    int32_t width = 0;
    int32_t height = 0;
};

extern BackBuffer backBuffer;

// Start-up, once, with the first skin's background size.
void CreateBackBuffer(int32_t width, int32_t height);
// Frame loop, every frame: composes the game's state into the back buffer and presents what changed.
void RenderFrame();
// Skin loader, after a new skin replaced the old one: when its background has another size and the window takes it,
// the back buffer and the kept copy are made anew at that size.
void FollowSkinSize();
// Skin loader, after a new skin replaced the old one: the next frame is composed and presented whole.
void ForgetPresentedFrame();
// Shutdown.
void ReleaseBackBuffer();
