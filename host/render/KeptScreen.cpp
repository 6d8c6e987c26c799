#include "host/render/KeptScreen.h"

#include "host/runtime/NeverDestroyed.h"

#include <cstring>

namespace {

void copyPixels(cairo_surface_t* from, cairo_surface_t* to) {
    cairo_surface_flush(from);
    cairo_surface_flush(to);
    std::memcpy(cairo_image_surface_get_data(to), cairo_image_surface_get_data(from),
                std::size_t(cairo_image_surface_get_stride(from)) *
                    std::size_t(cairo_image_surface_get_height(from)));
    cairo_surface_mark_dirty(to);
}

bool sameShape(cairo_surface_t* a, cairo_surface_t* b) {
    return cairo_image_surface_get_format(a) == cairo_image_surface_get_format(b) &&
           cairo_image_surface_get_width(a) == cairo_image_surface_get_width(b) &&
           cairo_image_surface_get_height(a) == cairo_image_surface_get_height(b) &&
           cairo_image_surface_get_stride(a) == cairo_image_surface_get_stride(b);
}

} // namespace

KeptScreen& KeptScreen::shared() {
    static NeverDestroyed<KeptScreen> kept;
    return kept;
}

KeptScreen::Bottom KeptScreen::bottomOf(const std::vector<Ref<UIWindow>>& windows, cairo_surface_t* screen,
                                        double scale) {
    Bottom bottom{cairo_image_surface_get_width(screen), cairo_image_surface_get_height(screen), scale, {}};
    for (const Ref<UIWindow>& window : windows) {
        std::optional<LayerSignature> signature = LayerSignature::of(window->layer().get());
        if (!signature)
            break;
        bottom.windows.push_back(std::move(*signature));
    }
    return bottom;
}

bool KeptScreen::copyInto(const Bottom& bottom, cairo_surface_t* screen) const {
    if (!m_kept || !(*m_kept == bottom) || !sameShape(m_pixels.get(), screen))
        return false;
    copyPixels(m_pixels.get(), screen);
    return true;
}

void KeptScreen::offer(Bottom bottom, cairo_surface_t* screen) {
    if (bottom.windows.empty())
        return;
    if (!m_seen || !(*m_seen == bottom)) {
        m_seen = std::move(bottom);
        return;
    }
    if (!m_pixels || !sameShape(m_pixels.get(), screen))
        m_pixels = adoptSurface(cairo_image_surface_create(cairo_image_surface_get_format(screen),
                                                           cairo_image_surface_get_width(screen),
                                                           cairo_image_surface_get_height(screen)));
    if (cairo_surface_status(m_pixels.get()) != CAIRO_STATUS_SUCCESS) {
        m_pixels.reset();
        m_kept.reset();
        return;
    }
    copyPixels(screen, m_pixels.get());
    m_kept = std::move(bottom);
    m_seen.reset();
}
