// The back buffer: composed by render every frame, then handed to the platform to show.
#include "shell/back_buffer.h"

#include <utility>

#include "platform/platform.h"
#include "render/frame.h"
#include "render/frame_diff.h"

BackBuffer backBuffer;

void CreateBackBuffer(int32_t width, int32_t height) {
    backBuffer.bitmap = CreateBitmap(width, height);
    backBuffer.width = backBuffer.bitmap.width;
    backBuffer.height = backBuffer.bitmap.height;
}

void RenderFrame() {
    FrameInputs inputs = ReadFrameInputs();
    // The same inputs compose the picture already shown: nothing is composed or drawn.
    if (!backBuffer.presented.IsEmpty() && SameFrameInputs(inputs, backBuffer.presentedInputs)) {
        PlatformPresent(backBuffer.bitmap, nullptr, 0);
        return;
    }
    ComposeFrame(backBuffer.bitmap);
    PixelRect changed[kMaxChangedRects];
    const int32_t count = FindChangedRects(backBuffer.presented, backBuffer.bitmap, changed, kMaxChangedRects);
    PlatformPresent(backBuffer.bitmap, changed, count);
    CopyRects(backBuffer.presented, backBuffer.bitmap, changed, count);
    backBuffer.presentedInputs = std::move(inputs);
}

void ForgetPresentedFrame() {
    backBuffer.presented = Bitmap();
}

void ReleaseBackBuffer() {
    backBuffer = BackBuffer();
}
