#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/runtime/Types.h"

// Where a view of the given bounds draws an image of the given size (both in points) under a
// UIViewContentMode: 0 scale to fill, 1 aspect fit, 2 aspect fill, 3 redraw (drawn as 0), 4 centre,
// 5 top, 6 bottom, 7 left, 8 right, 9 to 12 the corners. Unknown modes scale to fill.
CGRect imageRectForContentMode(NSInteger contentMode, CGSize imageSize, CGRect bounds);
