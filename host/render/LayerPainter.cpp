#include "host/render/LayerPainter.h"

#include "host/render/CairoPath.h"
#include "host/render/ColorSource.h"
#include "host/render/ShadowPainter.h"
#include "host/render/SolidFill.h"
#include "host/render/ViewContentPainter.h"
#include "host/uikit/UIImageView.h"
#include "host/uikit/_UIBackdropView.h"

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
    // Rows left pending while a tree that stays inside its extent paints are for the layers after it.
    PendingRows* rows = std::exchange(m_pendingRows, nullptr);
    if (rows && !copiedRowsUnder(*rows, model)) {
        rows->copyAll();
        rows = nullptr;
    }
    paintPlaced(model, true);
    m_pendingRows = rows;
}

void LayerPainter::paintLayerInItsOwnSpace(CALayer* model) {
    copyPendingRows();
    paintPlaced(model, false);
}

void LayerPainter::copyPendingRows() {
    if (m_pendingRows)
        std::exchange(m_pendingRows, nullptr)->copyAll();
}

// A window such as the status bar between the kept home screen and the overlay only needs the rows it paints
// on copied first; the overlay's dimming copies the rest as it goes. Only a tree whose painting stays inside
// its extent is trusted with that: no backdrop (which reads around itself), no image view drawing its
// image at its own size and no shadow along a path (either may reach past the bounds).
bool LayerPainter::copiedRowsUnder(PendingRows& rows, CALayer* model) const {
    if (!model || !staysInsideItsExtent(*model))
        return false;
    const Ref<CALayer> layer = model->presentationLayerAtTime(m_time);
    const CGRect extent = CGRectApplyAffineTransform(paintedExtent(*layer), layer->transformToSuperlayer());
    if (!std::isfinite(extent.origin.y) || !std::isfinite(extent.size.height) ||
        std::abs(extent.origin.y) > 1 << 20 || std::abs(extent.size.height) > 1 << 20)
        return false;
    // Antialiased edges and the shadow's rounding reach a pixel or two further.
    const DeviceRect covered =
        DeviceRect::covering(m_cr, extent.origin.x, extent.origin.y, extent.size.width, extent.size.height)
            .inset(2);
    rows.copyRows(covered.y, covered.y + covered.height);
    return true;
}

bool LayerPainter::staysInsideItsExtent(CALayer& layer) {
    if (layer.shadowPath())
        return false;
    const NSObject* view = layer.delegate().get();
    if (cast<_UIBackdropView>(const_cast<NSObject*>(view)))
        return false;
    if (const auto* imageView = cast<UIImageView>(const_cast<NSObject*>(view));
        imageView && imageView->contentMode() != UIViewContentModeScaleToFill)
        return false;
    for (const Ref<CALayer>& sublayer : layer.sublayers()) {
        if (!staysInsideItsExtent(*sublayer))
            return false;
    }
    return !layer.mask() || staysInsideItsExtent(*layer.mask());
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
    std::optional<RowByRowFill> fillUnder = first == 0 ? backgroundUnderABlur(layer) : std::nullopt;
    if (fillUnder)
        fillUnder->copyRowsFirst(std::exchange(m_pendingRows, nullptr));
    copyPendingRows();
    if (first == 0 && !fillUnder)
        paintBackground(layer);
    cairo_save(m_cr);
    if (layer.masksToBounds()) {
        addRoundedRect(m_cr, layer.bounds(), layer.cornerRadius());
        cairo_clip(m_cr);
    }
    if (first == 0)
        paintContents(layer);
    for (std::size_t i = first; i < end; ++i) {
        m_fillUnder = fillUnder ? &*fillUnder : nullptr;
        paintPlaced(sublayers[i].get(), true);
        m_fillUnder = nullptr;
        if (fillUnder) {
            fillUnder->fillRest();
            fillUnder.reset();
        }
    }
    cairo_restore(m_cr);
    if (end == sublayers.size())
        paintBorder(layer);
}

// The overlay's dimming is a screen-sized fill right under the window's blur: the blur makes it in its own
// pass over the screen, row by row as it lays itself over, instead of a pass of its own before. Only a plain
// fill on the screen itself under a layer that draws nothing else before its first sublayer, a backdrop.
std::optional<RowByRowFill> LayerPainter::backgroundUnderABlur(CALayer& layer) const {
    const CGColorRef color = layer.backgroundColor();
    if (m_surfaces.size() != 1 || !color || color->isPattern() || color->alpha() <= 0 ||
        layer.cornerRadius() > 0 || layer.sublayers().empty() || !ViewContentPainter::drawsNothing(layer))
        return std::nullopt;
    const Ref<CALayer> above = layer.sublayers().front()->presentationLayerAtTime(m_time);
    if (above->isHidden() || above->opacity() <= 0 || !ViewContentPainter::showsOnlyABackdrop(*above))
        return std::nullopt;
    return RowByRowFill::of(m_cr, layer.bounds(), *color);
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
    if (first != 0 || !paintsInParts(*layer))
        copyPendingRows();
    if (!paintsInParts(*layer)) {
        if (first == 0)
            paintPlaced(model, true);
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
    paintPlaced(maskModel, true);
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
