#pragma once

#include "host/quartzcore/CAValue.h"
#include "host/runtime/Runtime.h"

// The Clock tile's hands, turned by endless rotations from the current time: the clock runs with no
// timer of its own. Each call re-synchronises the hands with the device's wall clock.
void liveClock(id self, SEL _cmd);
double DegreesToRadians(id self, SEL _cmd, double degrees);
// The angle in radians as an animation value, rounded to single precision as numberWithFloat: does.
CAValue DegreesToNumber(id self, SEL _cmd, double degrees);
