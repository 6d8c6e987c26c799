#pragma once

#include "host/quartzcore/CALayer.h"
#include "host/render/PendingRows.h"
#include "host/render/SolidFill.h"

#include <cairo.h>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

// Paints a layer tree as Core Animation composites it, from the presentation values at one virtual
// time: geometry and transforms, shadow, background, contents, sublayers, border, masks and group
// opacity. What a view draws of its own (text, images, blur) comes from ViewContentPainter.
class LayerPainter {
public:
    // cr draws onto an image surface in device pixels; its matrix maps the superlayer's space.
    LayerPainter(cairo_t* cr, double time);

    // Paints the layer in the current user space, which is its superlayer's.
    void paintLayer(CALayer* model);
    // Paints the layer with the current user space as its own bounds space: where it sits and how it
    // is turned in its superlayer are left out.
    void paintLayerInItsOwnSpace(CALayer* model);
    // Whether a layer, as shown, paints without a group of its own (opaque, no mask, no shadow), so that it
    // can be painted in parts, each over what the parts before it painted.
    static bool paintsInParts(const CALayer& shown);
    // One part of such a layer, placed in the current user space: its background and contents when `first`
    // is 0, the sublayers in [first, end), and its border when `end` reaches the last. The parts in order
    // give the pixels of paintLayer.
    void paintLayerPart(CALayer* model, std::size_t first, std::size_t end);

    cairo_t* context() const { return m_cr; }
    double time() const { return m_time; }
    // Every surface drawn on so far, the target first and each open group above it.
    const std::vector<cairo_surface_t*>& surfacesBelow() const { return m_surfaces; }
    // The opacity that a layer painted without a group of its own applies to its content itself.
    double contentOpacity() const { return m_contentOpacity; }
    // The background fill of the layer below that a backdrop painted now makes in its own pass, once.
    RowByRowFill* takeFillUnder() { return std::exchange(m_fillUnder, nullptr); }
    // Rows of the target still to be copied from kept pixels before anything is painted over them: each entry
    // point copies those its layer may paint on (all, unless it knows better) first.
    void copyRowsFirst(PendingRows* rows) { m_pendingRows = rows; }

private:
    void paintPlaced(CALayer* model, bool placed);
    void paintShadowAndBody(CALayer& layer);
    void paintBody(CALayer& layer);
    void paintBodyPart(CALayer& layer, std::size_t first, std::size_t end);
    std::optional<RowByRowFill> backgroundUnderABlur(CALayer& layer) const;
    void copyPendingRows();
    bool copiedRowsUnder(PendingRows& rows, CALayer* model) const;
    static bool staysInsideItsExtent(CALayer& layer);
    void paintBackground(CALayer& layer);
    void paintContents(CALayer& layer);
    void paintBorder(CALayer& layer);
    void applyMask(CALayer* maskModel);
    // What the layer and its sublayers (with their shadows) cover in its own space, without and with its
    // own shadow.
    CGRect treeExtent(CALayer& layer) const;
    CGRect paintedExtent(CALayer& layer) const;

    void pushGroup();
    cairo_pattern_t* popGroup();

    cairo_t* m_cr;
    double m_time;
    std::vector<cairo_surface_t*> m_surfaces;
    double m_contentOpacity = 1;
    RowByRowFill* m_fillUnder = nullptr;
    PendingRows* m_pendingRows = nullptr;
};
