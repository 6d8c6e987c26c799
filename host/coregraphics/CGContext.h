#pragma once

#include "host/coregraphics/CGColor.h"
#include "host/coregraphics/CGGeometry.h"
#include "host/coregraphics/CGImage.h"
#include "host/runtime/Runtime.h"

#include <cairo.h>

enum CGBlendMode : int {
    kCGBlendModeNormal = 0,
    kCGBlendModeMultiply,
    kCGBlendModeScreen,
    kCGBlendModeOverlay,
    kCGBlendModeDarken,
    kCGBlendModeLighten,
    kCGBlendModeColorDodge,
    kCGBlendModeColorBurn,
    kCGBlendModeSoftLight,
    kCGBlendModeHardLight,
    kCGBlendModeDifference,
    kCGBlendModeExclusion,
    kCGBlendModeHue,
    kCGBlendModeSaturation,
    kCGBlendModeColor,
    kCGBlendModeLuminosity,
    kCGBlendModeClear,
    kCGBlendModeCopy,
    kCGBlendModeSourceIn,
    kCGBlendModeSourceOut,
    kCGBlendModeSourceAtop,
    kCGBlendModeDestinationOver,
    kCGBlendModeDestinationIn,
    kCGBlendModeDestinationOut,
    kCGBlendModeDestinationAtop,
    kCGBlendModeXOR,
    kCGBlendModePlusDarker,
    kCGBlendModePlusLighter,
};

enum CGInterpolationQuality : int {
    kCGInterpolationDefault = 0,
    kCGInterpolationNone = 1,
    kCGInterpolationLow = 2,
    kCGInterpolationHigh = 3,
    kCGInterpolationMedium = 4,
};

// A bitmap drawing context in UIKit's orientation (origin at the top left), measured in points and drawn
// at a scale: premultiplied blue, green, red, alpha pixels, drawn with cairo.
class CGContext : public NSObject {
    TRIVELA_OBJECT(CGContext, NSObject)
public:
    static Ref<CGContext> makeBitmap(CGSize size, CGFloat scale, bool opaque);
    ~CGContext() override;

    CGSize size() const { return m_size; }
    CGFloat scale() const { return m_scale; }
    cairo_t* cairo() const { return m_cairo; }
    cairo_surface_t* surface() const { return m_surface; }

    void setInterpolationQuality(CGInterpolationQuality quality) { m_interpolation = quality; }
    void setBlendMode(CGBlendMode mode) { m_blendMode = mode; }
    CGBlendMode blendMode() const { return m_blendMode; }
    void setAlpha(CGFloat alpha) { m_alpha = alpha; }
    void setFillColor(CGColorRef color) { m_fillColor = std::move(color); }

    // Draws the image scaled into the rectangle, upright, with a blend mode and an alpha of its own.
    void drawImage(const CGImageRef& image, CGRect rect, CGBlendMode mode, CGFloat alpha);
    void fillRect(CGRect rect);
    // The pixels drawn so far, as an image of the context's pixel size.
    CGImageRef makeImage() const;

private:
    cairo_surface_t* shrunkForDrawing(const CGImageRef& image, CGRect rect) const;

    CGSize m_size;
    CGFloat m_scale = 1;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cairo = nullptr;
    CGInterpolationQuality m_interpolation = kCGInterpolationDefault;
    CGBlendMode m_blendMode = kCGBlendModeNormal;
    CGFloat m_alpha = 1;
    CGColorRef m_fillColor;
};

using CGContextRef = Ref<CGContext>;

void CGContextSetInterpolationQuality(const CGContextRef& context, CGInterpolationQuality quality);
void CGContextSetBlendMode(const CGContextRef& context, CGBlendMode mode);
void CGContextSetFillColorWithColor(const CGContextRef& context, const CGColorRef& color);
void CGContextFillRect(const CGContextRef& context, CGRect rect);
CGImageRef CGBitmapContextCreateImage(const CGContextRef& context);
