#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/runtime/Types.h"

#include <string>

// The size a label needs for its text, in points rounded up to whole points as UIKit rounds a fitted
// size. maxWidth 0 means no width limit, numberOfLines 0 no line limit; empty text needs no room.
CGSize measureText(const std::string& text, const std::string& fontName, CGFloat pointSize, CGFloat maxWidth,
                   int numberOfLines);
