/*
 * Draws images and rectangles into a cairo surface in memory and hands the pixels out as an image.
 * makeBitmap scales the cairo context so that callers work in points. Blend mode, alpha,
 * interpolation and fill colour stay set between calls, though drawImage takes its blend mode as
 * an argument and multiplies its own alpha by the stored one. Both drawing methods save and
 * restore the cairo state, so clip, transform and operator do not leak into the next drawing.
 */
#include "host/coregraphics/CGContext.h"

#include "host/coregraphics/AreaDownscale.h"

#include <algorithm>
#include <cmath>

namespace {

cairo_operator_t cairoOperator(CGBlendMode mode) {
    switch (mode) {
    case kCGBlendModeMultiply:
        return CAIRO_OPERATOR_MULTIPLY;
    case kCGBlendModeScreen:
        return CAIRO_OPERATOR_SCREEN;
    case kCGBlendModeOverlay:
        return CAIRO_OPERATOR_OVERLAY;
    case kCGBlendModeDarken:
        return CAIRO_OPERATOR_DARKEN;
    case kCGBlendModeLighten:
        return CAIRO_OPERATOR_LIGHTEN;
    case kCGBlendModeColorDodge:
        return CAIRO_OPERATOR_COLOR_DODGE;
    case kCGBlendModeColorBurn:
        return CAIRO_OPERATOR_COLOR_BURN;
    case kCGBlendModeSoftLight:
        return CAIRO_OPERATOR_SOFT_LIGHT;
    case kCGBlendModeHardLight:
        return CAIRO_OPERATOR_HARD_LIGHT;
    case kCGBlendModeDifference:
        return CAIRO_OPERATOR_DIFFERENCE;
    case kCGBlendModeExclusion:
        return CAIRO_OPERATOR_EXCLUSION;
    case kCGBlendModeHue:
        return CAIRO_OPERATOR_HSL_HUE;
    case kCGBlendModeSaturation:
        return CAIRO_OPERATOR_HSL_SATURATION;
    case kCGBlendModeColor:
        return CAIRO_OPERATOR_HSL_COLOR;
    case kCGBlendModeLuminosity:
        return CAIRO_OPERATOR_HSL_LUMINOSITY;
    case kCGBlendModeClear:
        return CAIRO_OPERATOR_CLEAR;
    case kCGBlendModeCopy:
        return CAIRO_OPERATOR_SOURCE;
    case kCGBlendModeSourceIn:
        return CAIRO_OPERATOR_IN;
    case kCGBlendModeSourceOut:
        return CAIRO_OPERATOR_OUT;
    case kCGBlendModeSourceAtop:
        return CAIRO_OPERATOR_ATOP;
    case kCGBlendModeDestinationOver:
        return CAIRO_OPERATOR_DEST_OVER;
    case kCGBlendModeDestinationIn:
        return CAIRO_OPERATOR_DEST_IN;
    case kCGBlendModeDestinationOut:
        return CAIRO_OPERATOR_DEST_OUT;
    case kCGBlendModeDestinationAtop:
        return CAIRO_OPERATOR_DEST_ATOP;
    case kCGBlendModeXOR:
        return CAIRO_OPERATOR_XOR;
    case kCGBlendModePlusLighter:
        return CAIRO_OPERATOR_ADD;
    // Normal mode ends here, and so does kCGBlendModePlusDarker, for which cairo has no operator.
    default:
        return CAIRO_OPERATOR_OVER;
    }
}

cairo_filter_t cairoFilter(CGInterpolationQuality quality) {
    switch (quality) {
    case kCGInterpolationNone:
        return CAIRO_FILTER_NEAREST;
    case kCGInterpolationLow:
        return CAIRO_FILTER_FAST;
    case kCGInterpolationHigh:
        return CAIRO_FILTER_BEST;
    // The default and medium qualities share this filter.
    default:
        return CAIRO_FILTER_GOOD;
    }
}

} // namespace

Ref<CGContext> CGContext::makeBitmap(CGSize size, CGFloat scale, bool opaque) {
    Ref<CGContext> context = alloc<CGContext>();
    context->m_size = size;
    // Cairo goes into an error state when scaled by zero, so a scale of zero or less becomes 1.
    context->m_scale = scale > 0 ? scale : 1;
    // Rounding up keeps a partly covered last pixel: 10.3 points at scale 2 is 20.6, so 21 pixels.
    // Negative sizes become 0.
    int width = std::max(0, static_cast<int>(std::ceil(size.width * context->m_scale)));
    int height = std::max(0, static_cast<int>(std::ceil(size.height * context->m_scale)));
    context->m_surface =
        cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height);
    context->m_cairo = cairo_create(context->m_surface);
    cairo_scale(context->m_cairo, context->m_scale, context->m_scale);
    return context;
}

CGContext::~CGContext() {
    // The cairo context holds its own reference to the surface besides the one in m_surface, so
    // both have to be released.
    if (m_cairo)
        cairo_destroy(m_cairo);
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

void CGContext::drawImage(const CGImageRef& image, CGRect rect, CGBlendMode mode, CGFloat alpha) {
    // An image without pixels would make the scale further down divide by zero.
    if (!image || !m_cairo || image->width() == 0 || image->height() == 0)
        return;
    // A negative width or height becomes positive from the opposite corner, so the image is not
    // mirrored.
    rect = CGRectStandardize(rect);
    if (CGRectIsEmpty(rect))
        return;
    // This must run before the translate and scale below, because it measures the rectangle with
    // the current transform.
    cairo_surface_t* shrunk = shrunkForDrawing(image, rect);
    cairo_surface_t* source = shrunk ? shrunk : image->surface();
    cairo_save(m_cairo);
    // The clip is set while units are still points. Without it, the padded source would paint its
    // edge pixels over the whole surface.
    cairo_rectangle(m_cairo, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_clip(m_cairo);
    cairo_translate(m_cairo, rect.origin.x, rect.origin.y);
    // The size is read from the surface actually drawn, since the shrunk copy can have fewer
    // pixels than the image: 60 pixels into 30 points gives a scale of 0.5.
    cairo_scale(m_cairo, rect.size.width / double(cairo_image_surface_get_width(source)),
                rect.size.height / double(cairo_image_surface_get_height(source)));
    // Cairo ties a source to the transform in force when it is set, so the translate and scale
    // have to come first.
    cairo_set_source_surface(m_cairo, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(m_cairo), cairoFilter(m_interpolation));
    // Filtering at the border then repeats edge pixels instead of mixing in transparent ones,
    // which would fade the edges.
    cairo_pattern_set_extend(cairo_get_source(m_cairo), CAIRO_EXTEND_PAD);
    cairo_set_operator(m_cairo, cairoOperator(mode));
    cairo_paint_with_alpha(m_cairo, std::clamp(alpha * m_alpha, 0.0, 1.0));
    cairo_restore(m_cairo);
    // Only the shrunk copy is owned here; the image's own surface is borrowed.
    if (shrunk)
        cairo_surface_destroy(shrunk);
}

// Unless asked for no interpolation, an image drawn smaller than its pixels is first shrunk by area, so
// that every pixel it covers counts; nullptr when it is not drawn smaller.
cairo_surface_t* CGContext::shrunkForDrawing(const CGImageRef& image, CGRect rect) const {
    if (m_interpolation == kCGInterpolationNone)
        return nullptr;
    double width = rect.size.width;
    double height = rect.size.height;
    // Converts points to this surface's pixels, so 30 points at scale 2 become 60. A transform may
    // turn the sign, hence the absolute values below.
    cairo_user_to_device_distance(m_cairo, &width, &height);
    const long imageWidth = long(image->width());
    const long imageHeight = long(image->height());
    // Each axis may shrink but not grow: a 100 by 100 image meant for 50 by 200 pixels is reduced
    // to 50 by 100, and cairo stretches the height. The lower limit of 1 matters because
    // areaDownscale refuses smaller sizes. If both axes stay at the image's size it answers
    // nullptr, and the original is drawn.
    const long targetWidth = std::clamp(std::lround(std::abs(width)), 1L, imageWidth);
    const long targetHeight = std::clamp(std::lround(std::abs(height)), 1L, imageHeight);
    return areaDownscale(image->surface(), int(targetWidth), int(targetHeight));
}

void CGContext::fillRect(CGRect rect) {
    if (!m_cairo || !m_fillColor)
        return;
    rect = CGRectStandardize(rect);
    cairo_save(m_cairo);
    cairo_set_operator(m_cairo, cairoOperator(m_blendMode));
    // The context's alpha multiplies the colour's own: 0.5 and 0.5 fill at 0.25.
    cairo_set_source_rgba(m_cairo, m_fillColor->red(), m_fillColor->green(), m_fillColor->blue(),
                          m_fillColor->alpha() * m_alpha);
    cairo_rectangle(m_cairo, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_fill(m_cairo);
    cairo_restore(m_cairo);
}

CGImageRef CGContext::makeImage() const {
    if (!m_surface)
        return nullptr;
    if (cairo_image_surface_get_format(m_surface) == CAIRO_FORMAT_ARGB32)
        return CGImage::fromSurface(m_surface);
    // An opaque context's pixels are RGB24: their alpha byte is undefined, and reads as opaque.
    cairo_surface_flush(m_surface);
    int width = cairo_image_surface_get_width(m_surface);
    int height = cairo_image_surface_get_height(m_surface);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, m_surface, 0, 0);
    // Cairo treats an RGB24 source as opaque, so this paint writes alpha 255 to every pixel of the
    // copy.
    cairo_paint(cr);
    cairo_destroy(cr);
    CGImageRef image = CGImage::fromSurface(copy);
    // Drops this function's reference, so the image must already hold what it needs of the copy.
    cairo_surface_destroy(copy);
    return image;
}

void CGContextSetInterpolationQuality(const CGContextRef& context, CGInterpolationQuality quality) {
    if (context)
        context->setInterpolationQuality(quality);
}

void CGContextSetBlendMode(const CGContextRef& context, CGBlendMode mode) {
    if (context)
        context->setBlendMode(mode);
}

void CGContextSetFillColorWithColor(const CGContextRef& context, const CGColorRef& color) {
    if (context)
        context->setFillColor(color);
}

void CGContextFillRect(const CGContextRef& context, CGRect rect) {
    if (context)
        context->fillRect(rect);
}

CGImageRef CGBitmapContextCreateImage(const CGContextRef& context) {
    // A null context answers a null image, just as the setters above ignore one.
    return context ? context->makeImage() : nullptr;
}

TRIVELA_CLASS(CGContext, [](ClassBuilder<CGContext>&) {});
