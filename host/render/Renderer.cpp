#include "host/render/Renderer.h"

#include "host/render/LayerPainter.h"
#include "host/uikit/UIScreen.h"
#include "host/uikit/UIWindow.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws onto a surface in points, and finishes the surface's pixels for reading when it goes.
class Canvas {
public:
    Canvas(cairo_surface_t* surface, CGFloat scale) : m_surface(surface), m_cr(cairo_create(surface)) {
        cairo_scale(m_cr, scale, scale);
    }
    ~Canvas() {
        cairo_destroy(m_cr);
        cairo_surface_flush(m_surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* context() const { return m_cr; }

private:
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

} // namespace

Renderer::Renderer(CGFloat scale) : m_scale(scale > 0 ? scale : 1) {}

Surface Renderer::makeSurface(CGSize size) const {
    const int width = std::max(0, int(std::lround(size.width * m_scale)));
    const int height = std::max(0, int(std::lround(size.height * m_scale)));
    return adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

Surface Renderer::renderScreen() const {
    Surface surface = makeSurface(UIScreen::mainScreen()->portraitBounds().size);
    Canvas canvas(surface.get(), m_scale);
    cairo_set_source_rgb(canvas.context(), 0, 0, 0);
    cairo_paint(canvas.context());
    LayerPainter painter(canvas.context(), CACurrentMediaTime());
    for (const Ref<UIWindow>& window : UIWindow::windowsByLevel())
        painter.paintLayer(window->layer().get());
    return surface;
}

Surface Renderer::renderWindowsBelow(CGFloat level) const {
    Surface surface = makeSurface(UIScreen::mainScreen()->portraitBounds().size);
    Canvas canvas(surface.get(), m_scale);
    cairo_set_source_rgb(canvas.context(), 0, 0, 0);
    cairo_paint(canvas.context());
    LayerPainter painter(canvas.context(), CACurrentMediaTime());
    for (const Ref<UIWindow>& window : UIWindow::windowsByLevel()) {
        if (window->windowLevel() < level)
            painter.paintLayer(window->layer().get());
    }
    return surface;
}

// Upright, as the app's screen it goes over, whichever way the interface turned.
Surface Renderer::renderWindowsAbove(CGFloat level) const {
    Surface surface = makeSurface(UIScreen::mainScreen()->portraitBounds().size);
    Canvas canvas(surface.get(), m_scale);
    LayerPainter painter(canvas.context(), CACurrentMediaTime());
    for (const Ref<UIWindow>& window : UIWindow::windowsByLevel()) {
        if (window->windowLevel() > level)
            painter.paintLayer(window->layer().get());
    }
    return surface;
}

Surface Renderer::renderView(UIView* view) const {
    if (!view)
        return makeSurface(CGSizeZero);
    const CGRect bounds = view->bounds();
    Surface surface = makeSurface(bounds.size);
    Canvas canvas(surface.get(), m_scale);
    cairo_translate(canvas.context(), -bounds.origin.x, -bounds.origin.y);
    LayerPainter(canvas.context(), CACurrentMediaTime()).paintLayerInItsOwnSpace(view->layer().get());
    return surface;
}

Surface Renderer::renderLayer(CALayer* layer, CGSize size) const {
    Surface surface = makeSurface(size);
    Canvas canvas(surface.get(), m_scale);
    LayerPainter(canvas.context(), CACurrentMediaTime()).paintLayer(layer);
    return surface;
}
