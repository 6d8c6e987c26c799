/*
 * Looks a backdrop up by key in a short list ordered by use, making it on a miss and destroying
 * the least recently used surface when the list is full.
 */
#include "host/render/KeptBackdrops.h"

#include "host/runtime/NeverDestroyed.h"

#include <algorithm>

KeptBackdrops& KeptBackdrops::shared() {
    static NeverDestroyed<KeptBackdrops> kept;
    return kept;
}

KeptBackdrops::Finished
KeptBackdrops::backdropFor(Key key, const std::function<cairo_surface_t*()>& finish,
                           const std::function<cairo_surface_t*(cairo_surface_t*)>& scaleUp) {
    auto found =
        std::find_if(m_kept.begin(), m_kept.end(), [&](const Kept& kept) { return kept.key == key; });
    if (found != m_kept.end()) {
        // Moves the hit to the back: A B C D with a hit on B becomes A C D B, so A is dropped
        // next.
        std::rotate(found, found + 1, m_kept.end());
        Finished& finished = m_kept.back().finished;
        // Only the finished factor becomes 1; the key keeps its own, so later lookups still match.
        if (finished.factor != 1) {
            cairo_surface_t* raster = scaleUp(finished.pixels);
            cairo_surface_destroy(finished.pixels);
            finished = {raster, 1};
        }
        return finished;
    }
    if (m_kept.size() == capacity) {
        cairo_surface_destroy(m_kept.front().finished.pixels);
        m_kept.erase(m_kept.begin());
    }
    const int factor = key.factor;
    m_kept.push_back({std::move(key), {finish(), factor}});
    return m_kept.back().finished;
}
