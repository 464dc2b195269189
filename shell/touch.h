// Steering by touch: a finger (or a pen) held on either half of the playfield holds that arrow until it lifts.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Window procedure, for a touch that pressed no menu button: the arrow of the half of the field that `x` lies in is
// held until the touch that began there lifts.
void HoldTouch(int32_t x);
void LiftTouch(int32_t x);

// Keyboard poll: the arrows the fingers on the screen hold now.
ArrowKeys TouchedArrows();

// The shell's focus rule, as for the keys: the touches on the screen when the focus goes count as lifted.
void ForgetTouches();
