#pragma once

#include "host/runtime/Types.h"

// The duration nearly every animation of the system takes: a quarter of the given one while quick
// animations are on. The setting is read afresh at every call.
CGFloat animationDuration(CGFloat seconds);
