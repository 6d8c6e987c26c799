#include "host/render/Renderer.h"

#include "host/render/LayerPainter.h"

#include <algorithm>
#include <cmath>

Renderer::Renderer(CGFloat scale) : m_scale(scale > 0 ? scale : 1) {}

Surface Renderer::makeSurface(CGSize size) const {
    const int width = std::max(0, int(std::lround(size.width * m_scale)));
    const int height = std::max(0, int(std::lround(size.height * m_scale)));
    return adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

Surface Renderer::renderLayer(CALayer* layer, CGSize size) const {
    Surface surface = makeSurface(size);
    cairo_t* cr = cairo_create(surface.get());
    cairo_scale(cr, m_scale, m_scale);
    LayerPainter(cr, CACurrentMediaTime()).paintLayer(layer);
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    return surface;
}
