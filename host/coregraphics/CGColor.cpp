/*
 * Makes plain and pattern colours and compares them. A pattern begins as opaque black from make
 * and then receives its image, so a reader of the components alone sees black.
 */
#include "host/coregraphics/CGColor.h"

Ref<CGColor> CGColor::make(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
    Ref<CGColor> color = alloc<CGColor>();
    color->m_red = red;
    color->m_green = green;
    color->m_blue = blue;
    color->m_alpha = alpha;
    return color;
}

Ref<CGColor> CGColor::makePattern(const Ref<CGImage>& image, CGFloat scale) {
    Ref<CGColor> color = make(0, 0, 0, 1);
    color->m_pattern = image;
    // The scale divides pixel sizes, so zero or less becomes 1.
    color->m_patternScale = scale > 0 ? scale : 1;
    return color;
}

bool CGColor::isEqual(const CGColor* other) const {
    if (!other)
        return false;
    return m_red == other->m_red && m_green == other->m_green && m_blue == other->m_blue &&
           m_alpha == other->m_alpha && m_pattern == other->m_pattern;
}

bool CGColorEqualToColor(const CGColorRef& a, const CGColorRef& b) {
    // Two nulls are equal, and a null never equals a colour.
    if (!a || !b)
        return a == b;
    return a->isEqual(b.get());
}

TRIVELA_CLASS(CGColor, [](ClassBuilder<CGColor>&) {});
