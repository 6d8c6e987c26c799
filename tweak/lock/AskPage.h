#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/runtime/Runtime.h"

class UIView;

// The ask page (tag 44), in front of the other lock pages when `ask` is on: how many apps wait behind the
// lock, and the button that reveals the page that unlocks. Its message alone is as high as the container.
Ref<UIView> makeAskPage(const id& springBoard, CGRect containerFrame, int tileCount, bool light);
