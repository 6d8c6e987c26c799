#pragma once

#include "host/render/DeviceRect.h"

#include <cairo.h>
#include <cstdint>
#include <functional>
#include <vector>

// The last frames' blurred backdrops, each by what it was made from: its area, the blur and colour that
// made it, and the shrunk copy of the pixels below it. A backdrop over pixels that did not change (the
// window's blur while it fades, the panel over a still home screen) is painted again from what is kept
// instead of being blurred again; the key holds the copy itself, so what is kept is always what a fresh
// blur would give (no invalidation to get wrong).
class KeptBackdrops {
public:
    struct Key {
        DeviceRect area;
        int factor = 1;
        std::vector<double> style;       // sigma, saturation, and the tint's components when there is one
        std::vector<std::uint8_t> below; // the shrunk copy's pixels
        bool operator==(const Key&) const = default;
    };

    // A finished backdrop: pixels blurred, saturated and tinted, painted over the area scaled up by
    // `factor` (1 once they are the area's own size).
    struct Finished {
        cairo_surface_t* pixels;
        int factor;
    };

    static KeptBackdrops& shared();
    // A shrunk copy larger than this is not kept: comparing it would cost what it saves.
    static constexpr std::size_t largestCopy = std::size_t(4) << 20;

    // The backdrop made from `key`, borrowed by the caller until the next call. A new key takes the finished
    // shrunk copy that `finish` makes (owned here from then on): painting it scaled up costs no more than
    // scaling it up. Only a second frame over the same pixels scales it up once into a raster with
    // `scaleUp`, which the frames after it copy; while the pixels below keep changing (the panel moving, the
    // dimming fading) no screen-sized raster is made per frame.
    Finished backdropFor(Key key, const std::function<cairo_surface_t*()>& finish,
                         const std::function<cairo_surface_t*(cairo_surface_t*)>& scaleUp);

private:
    struct Kept {
        Key key;
        Finished finished;
    };
    // A screen shows a few backdrops at once (the window's, the bubble, the panel).
    static constexpr std::size_t capacity = 4;

    std::vector<Kept> m_kept; // the most recently used last
};
