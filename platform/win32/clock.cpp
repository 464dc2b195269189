// The game's clock: the system's tick count in milliseconds, wrapping at 32 bits.
#include "platform/platform.h"
#include "platform/win32/backend.h"

uint32_t PlatformTickCount() {
    return GetTickCount();
}
