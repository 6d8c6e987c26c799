#pragma once

#include "resources/artwork/Shapes.h"

namespace artwork {

// The two ends of the item's own gradient, shared by its icon and the pane's pattern.
constexpr Colour kBrandTop{0.16, 0.65, 1.0};
constexpr Colour kBrandBottom{0.44, 0.35, 0.98};

} // namespace artwork
