/*
 * Sizes a label by laying its text out once in a temporary TextLayout and rounding up, so 50.2
 * becomes 51.
 */
#include "host/coretext/TextMetrics.h"

#include "host/coretext/TextLayout.h"

#include <cmath>

CGSize measureText(const std::string& text, const std::string& fontName, CGFloat pointSize, CGFloat maxWidth,
                   int numberOfLines) {
    TextStyle style{fontName, pointSize, numberOfLines};
    CGSize size = TextLayout(text, style, maxWidth).size();
    return {std::ceil(size.width), std::ceil(size.height)};
}
