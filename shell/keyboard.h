// Steering: the two arrow keys, polled once per frame.
#pragma once

#include "platform/platform.h"

bool InitKeyboard(PlatformInstance* instance, PlatformWindow* window);
void PollKeyboard();
void AcquireKeyboard();
void UnacquireKeyboard();
void ReleaseKeyboard();
