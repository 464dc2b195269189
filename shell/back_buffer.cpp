// The back buffer: composed by render every frame, then handed to the platform to show.
#include "shell/back_buffer.h"

#include "platform/platform.h"
#include "render/frame.h"

BackBuffer backBuffer;

void CreateBackBuffer(int32_t width, int32_t height) {
    backBuffer.bitmap = CreateBitmap(width, height);
    backBuffer.width = backBuffer.bitmap.width;
    backBuffer.height = backBuffer.bitmap.height;
}

void RenderFrame() {
    ComposeFrame(backBuffer.bitmap);
    PlatformPresent(backBuffer.bitmap);
}

void ReleaseBackBuffer() {
    backBuffer = BackBuffer();
}
