/*
 * Holds two records of a screen: the frame remembered last, and the frame whose lowest parts are
 * kept as pixels. stillParts compares a new frame with the first, keptParts with the second. keep
 * replaces the pixels and their record together, and drops both on failure, so a record never
 * describes other pixels.
 */
#include "host/render/KeptScreen.h"

#include "host/render/FrameSurface.h"
#include "host/runtime/NeverDestroyed.h"

#include <algorithm>
#include <cstring>

namespace {

// The byte count comes from `from` alone, so both surfaces need the same stride and height. Cairo
// must be flushed before its memory is touched directly and told afterwards that it changed.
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

// How many parts, from the lowest, two frames of one screen share.
std::size_t sharedParts(const KeptScreen::Frame& a, const KeptScreen::Frame& b) {
    if (a.width != b.width || a.height != b.height || a.scale != b.scale)
        return 0;
    return std::size_t(std::mismatch(a.parts.begin(), a.parts.end(), b.parts.begin(), b.parts.end()).first -
                       a.parts.begin());
}

} // namespace

KeptScreen& KeptScreen::shared() {
    static NeverDestroyed<KeptScreen> kept;
    return kept;
}

std::size_t KeptScreen::keptParts(const Frame& frame, cairo_surface_t* screen) const {
    // The kept parts are flattened into one picture, so they are usable all together or not at
    // all. With three parts kept, a frame that shares only the lowest two gets 0, while a frame of
    // five that starts with the same three gets 3. A set m_kept implies that m_pixels is set too.
    if (!m_kept || !sameShape(m_pixels.get(), screen) || sharedParts(*m_kept, frame) != m_kept->parts.size())
        return 0;
    return m_kept->parts.size();
}

std::size_t KeptScreen::stillParts(const Frame& frame) const {
    return m_last ? sharedParts(*m_last, frame) : 0;
}

void KeptScreen::keep(const Frame& frame, std::size_t count, cairo_surface_t* screen) {
    if (!m_pixels || !sameShape(m_pixels.get(), screen))
        m_pixels =
            cairo_image_surface_get_format(screen) == CAIRO_FORMAT_ARGB32
                ? frameSurface(cairo_image_surface_get_width(screen), cairo_image_surface_get_height(screen))
                : adoptSurface(cairo_image_surface_create(cairo_image_surface_get_format(screen),
                                                          cairo_image_surface_get_width(screen),
                                                          cairo_image_surface_get_height(screen)));
    if (cairo_surface_status(m_pixels.get()) != CAIRO_STATUS_SUCCESS) {
        m_pixels.reset();
        m_kept.reset();
        return;
    }
    copyPixels(screen, m_pixels.get());
    // The count is cut to the parts there are, so a larger one cannot run past the end.
    const auto end = frame.parts.begin() + std::ptrdiff_t(std::min(count, frame.parts.size()));
    m_kept = Frame{frame.width, frame.height, frame.scale, {frame.parts.begin(), end}};
}
