#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/runtime/Types.h"

#include <string>

// The size a label needs for its text, in points rounded up to whole points as UIKit rounds a fitted
// size. maxWidth 0 means no width limit, numberOfLines 0 no line limit; empty text needs no room.
CGSize measureText(const std::string& text, const std::string& fontName, CGFloat pointSize, CGFloat maxWidth,
                   int numberOfLines);

// Helvetica Neue's vertical metrics, which every stand-in face is set to, so that a line is as high as
// UIKit's whatever the face's own ascent: the distance between baselines, and the first baseline below
// the line's top.
CGFloat lineHeightFor(CGFloat pointSize);
CGFloat baselineFor(CGFloat pointSize);
// Pango counts in ints of 1/1024 point; sizes beyond any screen would overflow them.
CGFloat boundedPointSize(CGFloat pointSize);
