#pragma once

#include "host/runtime/Types.h"

// Interface orientations are numbered as the device's: 1 portrait, 2 upside down, 3 landscape left,
// 4 landscape right.
inline bool UIInterfaceOrientationIsPortrait(NSInteger orientation) {
    return orientation == 1 || orientation == 2;
}

inline bool UIInterfaceOrientationIsLandscape(NSInteger orientation) {
    return orientation == 3 || orientation == 4;
}

// The rotation that turns portrait content to an interface orientation; none for any other number.
CGFloat rotationAngleForInterfaceOrientation(NSInteger orientation);
