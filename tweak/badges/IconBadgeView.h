#pragma once

#include "host/runtime/Runtime.h"

// Hooks of SBIconBadgeView: a new badge view is hidden while SpringBoard's badges are off, and each change
// of a badge's text brings `datas` and the status item up to date.
id badgeViewInit(id self, SEL _cmd);
extern id (*previousBadgeViewInit)(id, SEL);
void badgeViewResizeForTextImage(id self, SEL _cmd, id textImage);
extern void (*previousBadgeViewResizeForTextImage)(id, SEL, id);

// The height of the system's own badge on a one-digit badge, for sizing by badge height before any badge
// has been seen. Measured on a badge view of its own, past these hooks, so nothing is recorded.
CGFloat stockBadgeHeight();
