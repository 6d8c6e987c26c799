#include "host/render/ViewContentPainter.h"

#include "host/render/LayerPainter.h"

void ViewContentPainter::paint(CALayer& layer) {
    paintContentsImage(layer);
}

void ViewContentPainter::paintContentsImage(CALayer& layer) {
    const CGImageRef image = layer.contents();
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
    cairo_scale(cr, bounds.size.width / double(image->width()), bounds.size.height / double(image->height()));
    cairo_set_source_surface(cr, image->surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}
