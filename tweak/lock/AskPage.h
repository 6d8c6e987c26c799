#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/runtime/Runtime.h"

#include <string>

class UIView;

// The ask page (tag 44), in front of the other lock pages when `ask` is on: how many apps wait behind the
// lock, and the button that reveals the page that unlocks. Its message alone is as high as the container.
Ref<UIView> makeAskPage(const id& springBoard, CGRect containerFrame, int tileCount, bool light);

// The text's first integer directive ("%d", "%i" or "%ld") replaced by the count, "%%" by "%". The text
// comes from a language file, so it is never used as a format string.
std::string withCount(const std::string& text, int count);
