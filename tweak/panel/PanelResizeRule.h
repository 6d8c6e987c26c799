#pragma once

#include "host/coregraphics/CGGeometry.h"

#include <optional>

// The panel resize rule: where the panel goes when its height becomes newHeight. Width and x stay; the
// placement settings, the status-bar orientation, reachability and the panel's frame are read now, at
// the start of the action that resizes it. CGRectZero when there is no panel. The "middle" position centres
// the panel in the screen's bounds, or in the middle space given.
CGRect resizedPanelFrame(CGFloat newHeight, std::optional<CGSize> middleSpace = std::nullopt);
