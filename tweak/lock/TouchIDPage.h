#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/runtime/Runtime.h"

class UIView;

// The Touch ID page (tag 45): the prompt, the shimmering fingerprint glyph, and cancel beside "passcode".
// The page is as high as its buttons reach.
Ref<UIView> makeTouchIDPage(const id& springBoard, CGRect containerFrame, bool light);
