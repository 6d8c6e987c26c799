/*
 * Draws a layer's own content into the LayerPainter's cairo context: first the contents image,
 * then a gradient, then what the view behind the layer shows. The layer's delegate decides which
 * view painter runs, and at most one does. Two predicates answer questions about a layer without
 * drawing it; they repeat the conditions of the painting code and have to change together with it.
 */
#include "host/render/ViewContentPainter.h"

#include "host/coretext/TextLayout.h"
#include "host/quartzcore/CAGradientLayer.h"
#include "host/render/BackdropPainter.h"
#include "host/render/ColorSource.h"
#include "host/render/GradientPainter.h"
#include "host/render/ImagePainter.h"
#include "host/render/LayerPainter.h"
#include "host/render/ShadowPainter.h"
#include "host/uikit/UIImageView.h"
#include "host/uikit/UILabel.h"
#include "host/uikit/_UIBackdropView.h"

// The order of the calls is the stacking order: what is painted later covers what came before.
void ViewContentPainter::paint(CALayer& layer) {
    paintContentsImage(layer);
    if (const auto* gradient = cast<CAGradientLayer>(&layer))
        paintGradient(*gradient);
    const id view = layer.delegate();
    if (const auto* label = cast<UILabel>(view.get()))
        paintLabel(*label, layer.bounds());
    else if (const auto* imageView = cast<UIImageView>(view.get()))
        paintImageView(*imageView, layer.bounds());
    else if (const auto* backdrop = cast<_UIBackdropView>(view.get()))
        paintBackdrop(*backdrop, layer.bounds());
}

bool ViewContentPainter::showsOnlyABackdrop(const CALayer& layer) {
    const CGColorRef background = layer.backgroundColor();
    // A pattern background counts as visible whatever its alpha, while a plain colour with alpha 0
    // counts as none. A border needs both a width and a colour to count, and the shadow is judged
    // by ShadowStyle's own rule.
    return cast<_UIBackdropView>(layer.delegate().get()) && layer.sublayers().empty() && !layer.mask() &&
           !layer.contents() && (!background || (!background->isPattern() && background->alpha() <= 0)) &&
           (layer.borderWidth() <= 0 || !layer.borderColor()) &&
           !ShadowStyle{layer.shadowColor(), layer.shadowOpacity(), layer.shadowRadius(),
                        layer.shadowOffset()}
                .isVisible();
}

bool ViewContentPainter::drawsNothing(CALayer& layer) {
    NSObject* view = layer.delegate().get();
    // Judged by kind and not by state: a label with empty text gives false although paint draws
    // nothing for it. A kind added to paint must be added here, or this would answer true for a
    // layer that does draw.
    return !layer.contents() && !cast<CAGradientLayer>(&layer) && !cast<UILabel>(view) &&
           !cast<UIImageView>(view) && !cast<_UIBackdropView>(view);
}

void ViewContentPainter::paintContentsImage(CALayer& layer) {
    const CGImageRef image = layer.contents();
    // An image without width or height would lead to a division by zero in the scale below.
    if (!image || !image->surface() || image->width() == 0 || image->height() == 0)
        return;
    const CGRect bounds = layer.bounds();
    if (bounds.size.width <= 0 || bounds.size.height <= 0)
        return;
    cairo_t* cr = m_painter.context();
    cairo_save(cr);
    cairo_rectangle(cr, bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height);
    cairo_clip(cr);
    cairo_translate(cr, bounds.origin.x, bounds.origin.y);
    // The image is stretched to the bounds without keeping its proportions: 100 x 50 pixels in
    // bounds of 200 x 200 are scaled by 2 and by 4. The translation comes first, so the origin
    // itself is not scaled.
    cairo_scale(cr, bounds.size.width / double(image->width()), bounds.size.height / double(image->height()));
    cairo_set_source_surface(cr, image->surface(), 0, 0);
    // The filter belongs to the pattern that the line above has just created, so it can only be
    // set after it.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The leading :: reaches the free function; without it the name would find this member.
void ViewContentPainter::paintGradient(const CAGradientLayer& layer) {
    ::paintGradient(m_painter.context(),
                    {layer.colors(), layer.locations(), layer.startPoint(), layer.endPoint()},
                    layer.bounds());
}

// As UIKit draws a label: the lines laid out in the bounds' width, centred vertically in the bounds.
void ViewContentPainter::paintLabel(const UILabel& label, CGRect bounds) {
    const Ref<UIFont> font = label.font();
    if (label.text().empty() || !font || bounds.size.width <= 0 || bounds.size.height <= 0)
        return;
    const TextStyle style{font->fontName(), font->pointSize(), label.numberOfLines(), label.lineBreakMode(),
                          label.textAlignment()};
    const TextLayout layout(label.text(), style, bounds.size.width);
    // A label without a text colour is drawn in black.
    const Ref<UIColor> color = label.textColor() ? label.textColor() : UIColor::blackColor();
    cairo_t* cr = m_painter.context();
    cairo_save(cr);
    cairo_rectangle(cr, bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height);
    cairo_clip(cr);
    setColorSource(cr, *color->CGColor());
    // Text taller than the bounds starts above them: a layout of 30 in a height of 20 begins 5
    // higher, and the clip cuts 5 off at each end.
    layout.draw(cr, {bounds.origin.x, bounds.origin.y + (bounds.size.height - layout.size().height) / 2});
    cairo_restore(cr);
}

void ViewContentPainter::paintImageView(const UIImageView& view, CGRect bounds) {
    const Ref<UIImage> image = view.displayedImage();
    if (!image)
        return;
    // The tint colour is passed on only when the view says it draws with it; otherwise paintImage
    // receives a null colour.
    const Ref<UIColor> tint = view.drawsWithTint() ? view.tintColor() : nullptr;
    const CGColorRef tintColor = tint ? tint->CGColor() : nullptr;
    paintImage(m_painter.context(), *image, bounds, view.contentMode(), tintColor.get());
}

void ViewContentPainter::paintBackdrop(const _UIBackdropView& view, CGRect bounds) {
    const Ref<_UIBackdropViewSettings> settings = view.inputSettings();
    // Returning here leaves the painter's fill untaken, because takeFillUnder is called only when
    // a backdrop is really painted.
    if (!settings)
        return;
    // One level serves as red, green and blue, so the tint is a pure grey with its own alpha.
    const CGFloat level = settings->grayscaleTintLevel();
    const BackdropStyle style{settings->blurRadius(), settings->saturationDeltaFactor(),
                              CGColor::make(level, level, level, settings->grayscaleTintAlpha())};
    // Inside the view's clip, so a masked backdrop takes the rounded shape of its layer.
    ::paintBackdrop(m_painter.context(), style, bounds, 0, m_painter.surfacesBelow(),
                    m_painter.contentOpacity(), m_painter.takeFillUnder());
}
