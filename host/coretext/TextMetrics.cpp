#include "host/coretext/TextMetrics.h"

#include "host/coretext/TextLayout.h"

#include <algorithm>
#include <cmath>

CGSize measureText(const std::string& text, const std::string& fontName, CGFloat pointSize, CGFloat maxWidth,
                   int numberOfLines) {
    TextStyle style{fontName, pointSize, numberOfLines};
    CGSize size = TextLayout(text, style, maxWidth).size();
    return {std::ceil(size.width), std::ceil(size.height)};
}

namespace {

// In ems, from Helvetica Neue's horizontal header.
constexpr CGFloat ascender = 0.952, descender = 0.213, lineGap = 0.028;

} // namespace

CGFloat boundedPointSize(CGFloat pointSize) {
    return std::isfinite(pointSize) ? std::clamp(pointSize, 0.0, 10000.0) : 0;
}

CGFloat lineHeightFor(CGFloat pointSize) {
    return boundedPointSize(pointSize) * (ascender + descender + lineGap);
}

// The gap is shared above and below the line, as pango shares a set line height's extra room.
CGFloat baselineFor(CGFloat pointSize) {
    return boundedPointSize(pointSize) * (ascender + lineGap / 2);
}
