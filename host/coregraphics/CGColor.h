#pragma once

#include "host/coregraphics/CGImage.h"
#include "host/runtime/Runtime.h"

// A colour in device RGB, or a pattern that tiles an image. Immutable once made.
class CGColor : public NSObject {
    TRIVELA_OBJECT(CGColor, NSObject)
public:
    static Ref<CGColor> make(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
    // The pattern's image tiles at its size in points: pixels divided by the scale.
    static Ref<CGColor> makePattern(const Ref<CGImage>& image, CGFloat scale);

    CGFloat red() const { return m_red; }
    CGFloat green() const { return m_green; }
    CGFloat blue() const { return m_blue; }
    CGFloat alpha() const { return m_alpha; }
    const Ref<CGImage>& patternImage() const { return m_pattern; }
    CGFloat patternScale() const { return m_patternScale; }
    bool isPattern() const { return bool(m_pattern); }
    bool isEqual(const CGColor* other) const;

private:
    CGFloat m_red = 0;
    CGFloat m_green = 0;
    CGFloat m_blue = 0;
    CGFloat m_alpha = 0;
    Ref<CGImage> m_pattern;
    CGFloat m_patternScale = 1;
};

using CGColorRef = Ref<CGColor>;

inline CGFloat CGColorGetAlpha(const CGColorRef& color) {
    return color ? color->alpha() : 0;
}
bool CGColorEqualToColor(const CGColorRef& a, const CGColorRef& b);
