#pragma once

#include "host/coregraphics/CGColor.h"
#include "host/runtime/Runtime.h"

class UIImage;

// A colour as UIKit makes it: red, green, blue and alpha in [0, 1], or a pattern of an image.
class UIColor : public NSObject {
    TRIVELA_OBJECT(UIColor, NSObject)
public:
    static Ref<UIColor> colorWithRedGreenBlueAlpha(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
    static Ref<UIColor> colorWithWhiteAlpha(CGFloat white, CGFloat alpha);
    // Draws as its image tiled; reads as opaque black through getRed:green:blue:alpha:, which answers NO.
    static Ref<UIColor> colorWithPatternImage(Ref<UIImage> image);

    static Ref<UIColor> blackColor();
    static Ref<UIColor> darkGrayColor();
    static Ref<UIColor> lightGrayColor();
    static Ref<UIColor> whiteColor();
    static Ref<UIColor> grayColor();
    static Ref<UIColor> redColor();
    static Ref<UIColor> greenColor();
    static Ref<UIColor> blueColor();
    static Ref<UIColor> cyanColor();
    static Ref<UIColor> yellowColor();
    static Ref<UIColor> magentaColor();
    static Ref<UIColor> orangeColor();
    static Ref<UIColor> purpleColor();
    static Ref<UIColor> brownColor();
    static Ref<UIColor> clearColor();

    UIColor* initWithRedGreenBlueAlpha(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
    UIColor* initWithWhiteAlpha(CGFloat white, CGFloat alpha);

    // NO for a pattern colour, whose components are not set.
    BOOL getRedGreenBlueAlpha(CGFloat* red, CGFloat* green, CGFloat* blue, CGFloat* alpha) const;
    BOOL getWhiteAlpha(CGFloat* white, CGFloat* alpha) const;
    CGColorRef CGColor() const;
    BOOL isEqual(const id& other) const;

    CGFloat red() const { return m_red; }
    CGFloat green() const { return m_green; }
    CGFloat blue() const { return m_blue; }
    CGFloat alpha() const { return m_alpha; }
    Ref<UIImage> patternImage() const;

private:
    CGFloat m_red = 0;
    CGFloat m_green = 0;
    CGFloat m_blue = 0;
    CGFloat m_alpha = 0;
    id m_patternImage;
    mutable CGColorRef m_cgColor;
};
