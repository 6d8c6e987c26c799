/*
 * Turns windows, views and layers into pixels: each entry point gets a surface, wraps it in a
 * Canvas that scales points to pixels, and has a LayerPainter paint at the current media time.
 * Whole-screen frames also go through the shared KeptScreen, so that the lowest parts can be
 * copied from an earlier frame and only the parts above them painted. Large surfaces come from one
 * spare that all renderers share.
 */
#include "host/render/Renderer.h"

#include "host/render/FrameSurface.h"
#include "host/render/KeptScreen.h"
#include "host/render/LayerPainter.h"
#include "host/render/PendingRows.h"
#include "host/render/ScreenParts.h"
#include "host/runtime/NeverDestroyed.h"
#include "host/uikit/UIScreen.h"
#include "host/uikit/UIWindow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

// Draws onto a surface in points, and finishes the surface's pixels for reading when it goes.
class Canvas {
public:
    Canvas(cairo_surface_t* surface, CGFloat scale) : m_surface(surface), m_cr(cairo_create(surface)) {
        cairo_scale(m_cr, scale, scale);
    }
    ~Canvas() {
        // The context goes first, so that nothing can draw any more once the surface is flushed.
        cairo_destroy(m_cr);
        cairo_surface_flush(m_surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* context() const { return m_cr; }

private:
    // Not owned: the surface has to outlive the canvas, so callers declare it first.
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

} // namespace

// Zero, negative and NaN scales all fail the comparison and become 1.
Renderer::Renderer(CGFloat scale) : m_scale(scale > 0 ? scale : 1) {}

// A frame's surface is 12.6 MB at scale 2: the one the last frame was drawn into is used again once its
// owner has let it go (only the spare's own reference is left), instead of new pages for every frame. Small
// surfaces (a view, a layer) cost little and would only push the frame's spare out.
constexpr std::size_t spareFrom = 512 * 512;

// Rounds to the nearest pixel: 100.3 points at scale 2 are 200.6, so 201 pixels. A negative size
// becomes 0.
Renderer::PixelSize Renderer::pixelsOf(CGSize size) const {
    return {std::max(0, int(std::lround(size.width * m_scale))),
            std::max(0, int(std::lround(size.height * m_scale)))};
}

Renderer::PixelSize Renderer::screenPixels() const {
    return pixelsOf(UIScreen::mainScreen()->portraitBounds().size);
}

Surface Renderer::makeSurface(CGSize size, bool clear) const {
    const auto [width, height] = pixelsOf(size);
    static NeverDestroyed<Surface> spare(nullptr, cairo_surface_destroy);
    Surface& kept = spare.get();
    // A count of 1 means that only the spare holds the surface. While a caller still has the last
    // frame, the count is 2 and a new surface is made, so a frame in use is never drawn over.
    if (kept && cairo_surface_get_reference_count(kept.get()) == 1 &&
        cairo_image_surface_get_width(kept.get()) == width &&
        cairo_image_surface_get_height(kept.get()) == height) {
        if (clear) {
            // The memset goes past cairo, so pending drawing is flushed before it and the change
            // announced after it.
            cairo_surface_flush(kept.get());
            std::memset(cairo_image_surface_get_data(kept.get()), 0,
                        std::size_t(cairo_image_surface_get_stride(kept.get())) * std::size_t(height));
            cairo_surface_mark_dirty(kept.get());
        }
        // The extra reference belongs to the caller; the spare keeps its own, which is what makes
        // the count above tell whether the frame is in use.
        return adoptSurface(cairo_surface_reference(kept.get()));
    }
    const bool large = std::size_t(width) * std::size_t(height) >= spareFrom;
    Surface surface = large ? frameSurface(width, height)
                            : adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // A failed surface never becomes the spare. A replaced spare only loses this reference, so a
    // caller still holding it keeps its pixels.
    if (cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS && large)
        kept = adoptSurface(cairo_surface_reference(surface.get()));
    return surface;
}

Surface Renderer::renderScreen() const {
    // Every pixel is painted (black first) or copied: a used surface needs no clearing.
    Surface surface = makeSurface(UIScreen::mainScreen()->portraitBounds().size, false);
    renderScreenInto(surface.get());
    return surface;
}

bool Renderer::renderScreenInto(cairo_surface_t* target) const {
    const PixelSize size = screenPixels();
    if (cairo_surface_status(target) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32 ||
        cairo_image_surface_get_width(target) != size.width ||
        cairo_image_surface_get_height(target) != size.height)
        return false;
    // One time for the signatures and the painting, so that the signatures describe exactly what
    // is painted.
    const double time = CACurrentMediaTime();
    ScreenParts parts(UIWindow::windowsByLevel(), time);
    KeptScreen& kept = KeptScreen::shared();
    // This empties the signatures in `parts`, but its size and painting go by another list and
    // still work.
    KeptScreen::Frame frame{size.width, size.height, m_scale, std::move(parts.signatures())};
    const std::size_t copied = kept.keptParts(frame, target);
    const std::size_t still = kept.stillParts(frame);
    Canvas canvas(target, m_scale);
    LayerPainter painter(canvas.context(), time);
    // The kept pixels are copied row by row as the parts above them need them.
    std::optional<PendingRows> rows;
    if (copied > 0) {
        rows.emplace(kept.pixels(), target);
        painter.copyRowsFirst(&*rows);
    } else {
        cairo_set_source_rgb(canvas.context(), 0, 0, 0);
        cairo_paint(canvas.context());
    }
    std::size_t next = copied;
    // With copied = 4, still = 6 and 10 parts, parts 4 and 5 are painted over the kept pixels, the
    // result is handed to keep, and parts 6 to 9 follow. Painting any of those earlier would put
    // moving parts into the kept picture.
    if (still > copied) {
        for (; next < still; ++next)
            parts.paint(painter, next);
        painter.copyRowsFirst(nullptr);
        // Rows that no part asked for are still missing, and keep needs the whole picture. After
        // this, `rows` reads nothing more from the kept pixels.
        if (rows)
            rows->copyAll();
        kept.keep(frame, still, target);
    }
    for (; next < parts.size(); ++next)
        parts.paint(painter, next);
    // When no further still parts were painted, the rows have been pending until now. Otherwise
    // each is already flagged as copied, and this changes no pixel.
    painter.copyRowsFirst(nullptr);
    if (rows)
        rows->copyAll();
    // The frame is given away last, because keep still reads it above.
    kept.remember(std::move(frame));
    return true;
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
        // Strict here as in renderWindowsBelow: a window exactly at `level` is in neither picture.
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
    // Bounds that start at (0, 100), as in a scrolled view, are moved up by 100 points so that
    // their top left lands on pixel (0, 0).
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
