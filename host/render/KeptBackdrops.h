#pragma once

#include "host/render/DeviceRect.h"

#include <cairo.h>
#include <cstdint>
#include <functional>
#include <vector>

// The finished rasters of the last frames' backdrops, each by what it was made from: its area, the blur and
// colour that made it, and the shrunk copy of the pixels below it. A backdrop over pixels that did not change
// (the window's blur while it fades, the panel over a still home screen) is painted again from its raster
// instead of being blurred and scaled up again; the key holds the copy itself, so a kept raster is always
// the one a fresh blur would give.
class KeptBackdrops {
public:
    struct Key {
        DeviceRect area;
        int factor = 1;
        std::vector<double> style;       // sigma, saturation, and the tint's components when there is one
        std::vector<std::uint8_t> below; // the shrunk copy's pixels
        bool operator==(const Key&) const = default;
    };

    static KeptBackdrops& shared();
    // A shrunk copy larger than this is not kept: comparing it would cost what it saves.
    static constexpr std::size_t largestCopy = std::size_t(4) << 20;

    // The raster of `key`, made by `make` (and kept, owned here) when none is kept; borrowed by the caller
    // until the next call.
    cairo_surface_t* rasterFor(Key key, const std::function<cairo_surface_t*()>& make);

private:
    struct Kept {
        Key key;
        cairo_surface_t* raster;
    };
    // A screen shows a few backdrops at once (the window's, the bubble, the panel).
    static constexpr std::size_t capacity = 4;

    std::vector<Kept> m_kept; // the most recently used last
};
