#include "host/render/LayerPainter.h"

#include "host/render/CairoPath.h"
#include "host/render/ColorSource.h"
#include "host/render/ShadowPainter.h"
#include "host/render/SolidFill.h"
#include "host/render/ViewContentPainter.h"

#include <algorithm>
#include <cmath>

namespace {

// Maps the layer's bounds space into its superlayer's: the anchor point sits at the position and the
// transform turns the layer about it.
bool applyGeometry(cairo_t* cr, const CALayer& layer) {
    const CGRect bounds = layer.bounds();
    const CGPoint anchor = layer.anchorPoint();
    const CGAffineTransform t = layer.transform();
    const CGPoint position = layer.position();
    // One value that is no number would put the whole context in error and blank the screen.
    for (CGFloat value : {bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height, anchor.x,
                          anchor.y, position.x, position.y, t.a, t.b, t.c, t.d, t.tx, t.ty}) {
        if (!std::isfinite(value))
            return false;
    }
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
    if (cairo_matrix_invert(&matrix) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_translate(cr, position.x, position.y);
    cairo_transform(cr, &matrix);
    cairo_translate(cr, -bounds.origin.x - anchor.x * bounds.size.width,
                    -bounds.origin.y - anchor.y * bounds.size.height);
    return true;
}

} // namespace

LayerPainter::LayerPainter(cairo_t* cr, double time)
    : m_cr(cr), m_time(time), m_surfaces{cairo_get_target(cr)} {}

void LayerPainter::paintLayer(CALayer* model) {
    paintPlaced(model, true);
}

void LayerPainter::paintLayerInItsOwnSpace(CALayer* model) {
    paintPlaced(model, false);
}

void LayerPainter::paintPlaced(CALayer* model, bool placed) {
    if (!model)
        return;
    const Ref<CALayer> layer = model->presentationLayerAtTime(m_time);
    if (layer->isHidden() || layer->opacity() <= 0)
        return;
    cairo_save(m_cr);
    if (placed && !applyGeometry(m_cr, *layer)) {
        cairo_restore(m_cr);
        return;
    }
    const bool translucent = layer->opacity() < 1;
    // A translucent layer that shows nothing but a blurred backdrop lays it over what is below with its
    // opacity itself: a group, as large as the screen for the window's blur, would cost two passes more.
    const bool grouped = translucent && !ViewContentPainter::showsOnlyABackdrop(*layer);
    if (translucent || layer->mask()) {
        // A group is as large as the clip: keep it to what the layer can cover.
        const CGRect extent = paintedExtent(*layer);
        cairo_rectangle(m_cr, extent.origin.x, extent.origin.y, extent.size.width, extent.size.height);
        cairo_clip(m_cr);
    }
    if (grouped)
        pushGroup();
    if (layer->mask())
        pushGroup();
    m_contentOpacity = translucent && !grouped ? layer->opacity() : 1;
    paintShadowAndBody(*layer);
    m_contentOpacity = 1;
    if (layer->mask())
        applyMask(layer->mask().get());
    if (grouped) {
        cairo_pattern_t* group = popGroup();
        cairo_set_source(m_cr, group);
        cairo_paint_with_alpha(m_cr, layer->opacity());
        cairo_pattern_destroy(group);
    }
    cairo_restore(m_cr);
}

void LayerPainter::paintShadowAndBody(CALayer& layer) {
    const ShadowStyle shadow{layer.shadowColor(), layer.shadowOpacity(), layer.shadowRadius(),
                             layer.shadowOffset()};
    if (!shadow.isVisible()) {
        paintBody(layer);
        return;
    }
    if (const CGPathRef path = layer.shadowPath()) {
        paintShadow(m_cr, shadow, path->boundingBox(), [&](cairo_t* cr) {
            addPath(cr, *path);
            cairo_fill(cr);
        });
        paintBody(layer);
        return;
    }
    // Without a path the shadow takes the shape of everything the layer shows.
    pushGroup();
    paintBody(layer);
    cairo_pattern_t* body = popGroup();
    paintShadow(m_cr, shadow, treeExtent(layer), [&](cairo_t* cr) {
        cairo_set_source(cr, body);
        cairo_paint(cr);
    });
    cairo_set_source(m_cr, body);
    cairo_paint(m_cr);
    cairo_pattern_destroy(body);
}

void LayerPainter::paintBody(CALayer& layer) {
    paintBodyPart(layer, 0, layer.sublayers().size());
}

void LayerPainter::paintBodyPart(CALayer& layer, std::size_t first, std::size_t end) {
    const std::vector<Ref<CALayer>>& sublayers = layer.sublayers();
    end = std::min(end, sublayers.size());
    if (first == 0)
        paintBackground(layer);
    cairo_save(m_cr);
    if (layer.masksToBounds()) {
        addRoundedRect(m_cr, layer.bounds(), layer.cornerRadius());
        cairo_clip(m_cr);
    }
    if (first == 0)
        paintContents(layer);
    for (std::size_t i = first; i < end; ++i)
        paintLayer(sublayers[i].get());
    cairo_restore(m_cr);
    if (end == sublayers.size())
        paintBorder(layer);
}

bool LayerPainter::paintsInParts(const CALayer& shown) {
    return !shown.isHidden() && shown.opacity() >= 1 && !shown.mask() &&
           !ShadowStyle{shown.shadowColor(), shown.shadowOpacity(), shown.shadowRadius(),
                        shown.shadowOffset()}
                .isVisible();
}

void LayerPainter::paintLayerPart(CALayer* model, std::size_t first, std::size_t end) {
    if (!model)
        return;
    const Ref<CALayer> layer = model->presentationLayerAtTime(m_time);
    if (!paintsInParts(*layer)) {
        if (first == 0)
            paintLayer(model);
        return;
    }
    cairo_save(m_cr);
    if (applyGeometry(m_cr, *layer))
        paintBodyPart(*layer, first, end);
    cairo_restore(m_cr);
}

void LayerPainter::paintBackground(CALayer& layer) {
    const CGColorRef color = layer.backgroundColor();
    if (!color || (!color->isPattern() && color->alpha() <= 0))
        return;
    if (layer.cornerRadius() <= 0 && fillWholePixels(m_cr, layer.bounds(), *color))
        return;
    addRoundedRect(m_cr, layer.bounds(), layer.cornerRadius());
    setColorSource(m_cr, *color);
    cairo_fill(m_cr);
}

void LayerPainter::paintContents(CALayer& layer) {
    ViewContentPainter(*this).paint(layer);
}

void LayerPainter::paintBorder(CALayer& layer) {
    const CGFloat width = layer.borderWidth();
    const CGColorRef color = layer.borderColor();
    if (width <= 0 || !color)
        return;
    // The border lies inside the bounds, over the sublayers.
    const CGRect bounds = layer.bounds();
    cairo_save(m_cr);
    addRoundedRect(m_cr, bounds, layer.cornerRadius());
    addRoundedRect(m_cr, CGRectInset(bounds, width, width), layer.cornerRadius() - width);
    cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColorSource(m_cr, *color);
    cairo_fill(m_cr);
    cairo_restore(m_cr);
}

void LayerPainter::applyMask(CALayer* maskModel) {
    cairo_pattern_t* content = popGroup();
    pushGroup();
    paintLayer(maskModel);
    cairo_pattern_t* mask = popGroup();
    cairo_set_source(m_cr, content);
    cairo_mask(m_cr, mask);
    cairo_pattern_destroy(mask);
    cairo_pattern_destroy(content);
}

CGRect LayerPainter::paintedExtent(CALayer& layer) const {
    const CGRect extent = treeExtent(layer);
    if (layer.shadowOpacity() <= 0)
        return extent;
    // The blur reaches three standard deviations, half the radius each.
    const CGFloat reach = 1.5 * std::max(layer.shadowRadius(), 0.0) + 1;
    const CGRect shadow = CGRectOffset(extent, layer.shadowOffset().width, layer.shadowOffset().height);
    return CGRectUnion(extent, CGRectInset(shadow, -reach, -reach));
}

CGRect LayerPainter::treeExtent(CALayer& layer) const {
    CGRect extent = layer.bounds();
    if (layer.masksToBounds())
        return extent;
    for (const Ref<CALayer>& model : layer.sublayers()) {
        const Ref<CALayer> sublayer = model->presentationLayerAtTime(m_time);
        if (sublayer->isHidden())
            continue;
        extent = CGRectUnion(
            extent, CGRectApplyAffineTransform(paintedExtent(*sublayer), sublayer->transformToSuperlayer()));
    }
    return extent;
}

void LayerPainter::pushGroup() {
    cairo_push_group(m_cr);
    m_surfaces.push_back(cairo_get_group_target(m_cr));
}

cairo_pattern_t* LayerPainter::popGroup() {
    m_surfaces.pop_back();
    return cairo_pop_group(m_cr);
}
