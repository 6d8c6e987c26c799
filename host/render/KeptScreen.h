#pragma once

#include "host/render/LayerSignature.h"
#include "host/render/Surface.h"
#include "host/uikit/UIWindow.h"

#include <cstddef>
#include <optional>
#include <vector>

// The still bottom of the screen kept as pixels: the black and the lowest shown windows whose layer trees
// have no animations, by their signatures. A frame over a home screen that does not change (the panel
// opening over it, the clock tile turning) copies it instead of painting the wallpaper and every icon and
// label again. Kept once the same bottom comes a second time, so a home screen that keeps changing costs
// no copy per frame.
class KeptScreen {
public:
    struct Bottom {
        int width = 0;
        int height = 0;
        double scale = 1;
        std::vector<LayerSignature> windows; // the still windows, lowest first
        bool operator==(const Bottom&) const = default;
    };

    static KeptScreen& shared();
    // The still windows at the bottom of `windows` (shown, by level) on a screen surface of that size.
    static Bottom bottomOf(const std::vector<Ref<UIWindow>>& windows, cairo_surface_t* screen, double scale);

    // Copies the kept pixels of `bottom` into the screen surface, when they are kept.
    bool copyInto(const Bottom& bottom, cairo_surface_t* screen) const;
    // The screen surface with `bottom` just painted on it: kept when it came in the frame before too.
    void offer(Bottom bottom, cairo_surface_t* screen);

private:
    std::optional<Bottom> m_seen;
    std::optional<Bottom> m_kept;
    Surface m_pixels{nullptr, cairo_surface_destroy};
};
