#include "host/render/KeptBackdrops.h"

#include "host/runtime/NeverDestroyed.h"

#include <algorithm>

KeptBackdrops& KeptBackdrops::shared() {
    static NeverDestroyed<KeptBackdrops> kept;
    return kept;
}

cairo_surface_t* KeptBackdrops::rasterFor(Key key, const std::function<cairo_surface_t*()>& make) {
    auto found =
        std::find_if(m_kept.begin(), m_kept.end(), [&](const Kept& kept) { return kept.key == key; });
    if (found != m_kept.end()) {
        std::rotate(found, found + 1, m_kept.end());
        return m_kept.back().raster;
    }
    if (m_kept.size() == capacity) {
        cairo_surface_destroy(m_kept.front().raster);
        m_kept.erase(m_kept.begin());
    }
    m_kept.push_back({std::move(key), make()});
    return m_kept.back().raster;
}
