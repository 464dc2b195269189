// The back buffer: composed by render every frame, then handed to the platform to show.
#include "shell/back_buffer.h"

#include <utility>
#include <vector>

#include "platform/frame_log.h"
#include "platform/platform.h"
#include "render/frame.h"
#include "render/frame_diff.h"
#include "render/skin.h"
#include "shell/frame_inputs.h"

BackBuffer backBuffer;

void CreateBackBuffer(int32_t width, int32_t height) {
    backBuffer.bitmap = CreateBitmap(width, height);
    backBuffer.width = backBuffer.bitmap.width;
    backBuffer.height = backBuffer.bitmap.height;
}

namespace {

// Each frame handed to the window is a line of the frame log, when one is asked for.
void Present(const PixelRect changed[], int32_t count) {
    LogFrame(PlatformMonotonicMicroseconds());
    PlatformPresent(backBuffer.presented, changed, count);
}

}  // namespace

void RenderFrame() {
    FrameInputs& inputs = backBuffer.nextInputs;
    GatherFrameInputs(inputs);
    // The same inputs compose the picture already shown: nothing is composed or drawn.
    if (!backBuffer.composeWhole && SameFrameInputs(inputs, backBuffer.presentedInputs)) {
        Present(nullptr, 0);
        return;
    }
    PixelRect changed[kMaxChangedRects];
    int32_t count = 0;
    if (backBuffer.composeWhole) {
        ComposeFrame(backBuffer.bitmap, skinAssets, inputs);
        count = FindChangedRects(backBuffer.presented, backBuffer.bitmap, changed, kMaxChangedRects);
    } else {
        // The back buffer still holds the picture presented last: only what changed since is drawn and compared.
        ComposeChanges(backBuffer.bitmap, skinAssets, backBuffer.presentedInputs, inputs, backBuffer.redrawn);
        count = FindChangedRectsWithin(backBuffer.presented, backBuffer.bitmap, backBuffer.redrawn, changed,
                                       kMaxChangedRects);
    }
    // The one kept copy of what the window shows: the backend repaints from it until the next frame.
    CopyRects(backBuffer.presented, backBuffer.bitmap, changed, count);
    Present(changed, count);
    // The two records change places, so that the next frame gathers into the storage of this one's last.
    std::swap(backBuffer.presentedInputs, inputs);
    backBuffer.composeWhole = false;
}

void FollowSkinSize() {
    const Bitmap& background = skinAssets.background;
    // Before start-up has made the back buffer, the window is still to be created at the skin's size.
    if (backBuffer.bitmap.IsEmpty() ||
        (background.width == backBuffer.width && background.height == backBuffer.height)) {
        return;
    }
    if (!PlatformResizeMainWindow(background.width, background.height)) {
        return;
    }
    // Nothing of the old size is kept: the picture shown and its inputs go, so the next frame is whole.
    backBuffer = BackBuffer();
    CreateBackBuffer(background.width, background.height);
}

// The window goes on showing the old skin's picture until the next frame replaces it.
void ForgetPresentedFrame() {
    backBuffer.composeWhole = true;
}

void ReleaseBackBuffer() {
    backBuffer = BackBuffer();
}
