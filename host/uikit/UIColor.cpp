/*
 * Makes colours from components, gray levels or a pattern image, and turns them into Core Graphics
 * colours on demand. The factories and named colours end in one initialiser that limits the
 * components, so the rest of the class can count on that range. A pattern colour is told apart by
 * its stored image, which the component getters, the conversion and the comparison each take into
 * account.
 */
#include "host/uikit/UIColor.h"

#include "host/uikit/UIImage.h"

#include <algorithm>

namespace {

// Out-of-range components are limited, not refused: 1.5 becomes 1 and -0.2 becomes 0.
CGFloat unit(CGFloat value) {
    return std::clamp(value, 0.0, 1.0);
}

} // namespace

Ref<UIColor> UIColor::colorWithRedGreenBlueAlpha(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
    return alloc<UIColor>()->initWithRedGreenBlueAlpha(red, green, blue, alpha);
}

Ref<UIColor> UIColor::colorWithWhiteAlpha(CGFloat white, CGFloat alpha) {
    return alloc<UIColor>()->initWithWhiteAlpha(white, alpha);
}

Ref<UIColor> UIColor::colorWithPatternImage(Ref<UIImage> image) {
    // The black components are what red(), green(), blue() and alpha() report for a pattern. With
    // a null image nothing marks the colour as a pattern, and it acts as plain opaque black.
    Ref<UIColor> color = colorWithRedGreenBlueAlpha(0, 0, 0, 1);
    color->m_patternImage = image;
    return color;
}

// The components are UIKit's own: the grays are white levels of one third and two thirds.
Ref<UIColor> UIColor::blackColor() {
    // Each named colour is made anew on every call, so compare them with isEqual and not by
    // pointer.
    return colorWithWhiteAlpha(0, 1);
}
Ref<UIColor> UIColor::darkGrayColor() {
    return colorWithWhiteAlpha(1.0 / 3.0, 1);
}
Ref<UIColor> UIColor::lightGrayColor() {
    return colorWithWhiteAlpha(2.0 / 3.0, 1);
}
Ref<UIColor> UIColor::whiteColor() {
    return colorWithWhiteAlpha(1, 1);
}
Ref<UIColor> UIColor::grayColor() {
    return colorWithWhiteAlpha(0.5, 1);
}
Ref<UIColor> UIColor::redColor() {
    return colorWithRedGreenBlueAlpha(1, 0, 0, 1);
}
Ref<UIColor> UIColor::greenColor() {
    return colorWithRedGreenBlueAlpha(0, 1, 0, 1);
}
Ref<UIColor> UIColor::blueColor() {
    return colorWithRedGreenBlueAlpha(0, 0, 1, 1);
}
Ref<UIColor> UIColor::cyanColor() {
    return colorWithRedGreenBlueAlpha(0, 1, 1, 1);
}
Ref<UIColor> UIColor::yellowColor() {
    return colorWithRedGreenBlueAlpha(1, 1, 0, 1);
}
Ref<UIColor> UIColor::magentaColor() {
    return colorWithRedGreenBlueAlpha(1, 0, 1, 1);
}
Ref<UIColor> UIColor::orangeColor() {
    return colorWithRedGreenBlueAlpha(1, 0.5, 0, 1);
}
Ref<UIColor> UIColor::purpleColor() {
    return colorWithRedGreenBlueAlpha(0.5, 0, 0.5, 1);
}
Ref<UIColor> UIColor::brownColor() {
    return colorWithRedGreenBlueAlpha(0.6, 0.4, 0.2, 1);
}
Ref<UIColor> UIColor::clearColor() {
    // Clear is black at zero alpha, so getWhiteAlpha reads it as white 0, alpha 0.
    return colorWithWhiteAlpha(0, 0);
}

// Call this before the first use of CGColor(), whose cached result is not reset here.
UIColor* UIColor::initWithRedGreenBlueAlpha(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
    m_red = unit(red);
    m_green = unit(green);
    m_blue = unit(blue);
    m_alpha = unit(alpha);
    return this;
}

UIColor* UIColor::initWithWhiteAlpha(CGFloat white, CGFloat alpha) {
    // Three equal components are what getWhiteAlpha later recognises as a gray.
    return initWithRedGreenBlueAlpha(white, white, white, alpha);
}

BOOL UIColor::getRedGreenBlueAlpha(CGFloat* red, CGFloat* green, CGFloat* blue, CGFloat* alpha) const {
    // On NO the caller's variables are left as they were, so check the result before reading them.
    if (m_patternImage)
        return NO;
    // Each pointer may be null when the caller has no use for that component.
    if (red)
        *red = m_red;
    if (green)
        *green = m_green;
    if (blue)
        *blue = m_blue;
    if (alpha)
        *alpha = m_alpha;
    return YES;
}

BOOL UIColor::getWhiteAlpha(CGFloat* white, CGFloat* alpha) const {
    // A gray is recognised by exact equality, however it was made: red, green and blue of 0.5
    // answer YES with white 0.5, while pure red answers NO.
    if (m_patternImage || m_red != m_green || m_green != m_blue)
        return NO;
    if (white)
        *white = m_red;
    if (alpha)
        *alpha = m_alpha;
    return YES;
}

CGColorRef UIColor::CGColor() const {
    // The converted colour is kept in a mutable field, so this const method builds it once and
    // later calls return the same one.
    if (m_cgColor)
        return m_cgColor;
    // The leading :: is needed because inside this class the plain name CGColor means this method.
    // The image's scale goes along with its bitmap, as the CGImage is passed separately from the
    // UIImage.
    if (Ref<UIImage> image = patternImage())
        m_cgColor = ::CGColor::makePattern(image->CGImage(), image->scale());
    else
        m_cgColor = ::CGColor::make(m_red, m_green, m_blue, m_alpha);
    return m_cgColor;
}

BOOL UIColor::isEqual(const id& other) const {
    auto* color = cast<UIColor>(other.get());
    if (!color)
        return NO;
    // Components are compared exactly, after limiting: a red of 1.5 equals a red of 1, but a white
    // of 0.33 differs from darkGrayColor's 1.0 / 3.0. The image is compared too, so a pattern
    // never equals plain opaque black.
    return m_red == color->m_red && m_green == color->m_green && m_blue == color->m_blue &&
           m_alpha == color->m_alpha && m_patternImage == color->m_patternImage;
}

// The header only forward-declares UIImage and stores the image as an id; the cast back is made
// here, where the full type is included.
Ref<UIImage> UIColor::patternImage() const {
    return cast<UIImage>(m_patternImage);
}

// The single component getters and patternImage() have no selector in this table and are for C++
// callers.
TRIVELA_CLASS(UIColor, [](ClassBuilder<UIColor>& cls) {
    cls.classMethod<&UIColor::colorWithRedGreenBlueAlpha>("colorWithRed:green:blue:alpha:");
    cls.classMethod<&UIColor::colorWithWhiteAlpha>("colorWithWhite:alpha:");
    cls.classMethod<&UIColor::colorWithPatternImage>("colorWithPatternImage:");
    cls.classMethod<&UIColor::blackColor>("blackColor");
    cls.classMethod<&UIColor::darkGrayColor>("darkGrayColor");
    cls.classMethod<&UIColor::lightGrayColor>("lightGrayColor");
    cls.classMethod<&UIColor::whiteColor>("whiteColor");
    cls.classMethod<&UIColor::grayColor>("grayColor");
    cls.classMethod<&UIColor::redColor>("redColor");
    cls.classMethod<&UIColor::greenColor>("greenColor");
    cls.classMethod<&UIColor::blueColor>("blueColor");
    cls.classMethod<&UIColor::cyanColor>("cyanColor");
    cls.classMethod<&UIColor::yellowColor>("yellowColor");
    cls.classMethod<&UIColor::magentaColor>("magentaColor");
    cls.classMethod<&UIColor::orangeColor>("orangeColor");
    cls.classMethod<&UIColor::purpleColor>("purpleColor");
    cls.classMethod<&UIColor::brownColor>("brownColor");
    cls.classMethod<&UIColor::clearColor>("clearColor");
    cls.method<&UIColor::initWithRedGreenBlueAlpha>("initWithRed:green:blue:alpha:");
    cls.method<&UIColor::initWithWhiteAlpha>("initWithWhite:alpha:");
    cls.method<&UIColor::getRedGreenBlueAlpha>("getRed:green:blue:alpha:");
    cls.method<&UIColor::getWhiteAlpha>("getWhite:alpha:");
    cls.method<&UIColor::CGColor>("CGColor");
    cls.method<&UIColor::isEqual>("isEqual:");
});
