/*
 * Maps an interface orientation to a rotation in radians, which is clockwise on screen when
 * positive because y grows downwards.
 */
#include "host/uikit/UIInterfaceOrientation.h"

#include <cmath>

CGFloat rotationAngleForInterfaceOrientation(NSInteger orientation) {
    switch (orientation) {
    case 2:
        return -M_PI;
    case 3:
        return M_PI / 2;
    case 4:
        return -M_PI / 2;
    default:
        return 0;
    }
}
