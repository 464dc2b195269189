// The back buffer: the off-screen picture each frame is composed into and the window is painted from.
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
    PlatformRequestRepaint();
}

void PresentBackBuffer() {
    PlatformPresent(backBuffer.bitmap);
}

void ReleaseBackBuffer() {
    backBuffer = BackBuffer();
}
