#pragma once

#include "host/render/LayerSignature.h"
#include "host/render/Surface.h"

#include <cstddef>
#include <optional>
#include <vector>

// The still bottom of the screen kept as pixels: the black and the lowest parts of the screen (ScreenParts)
// that showed the same in the frame before, by their signatures. A frame over a home screen that does not
// change (the panel opening over it, the clock tile turning over a still overlay) copies it instead of
// painting the wallpaper, every icon and label, the dimming and the blur again. Kept once the same parts come
// a second time, so a screen that keeps changing costs no copy per frame.
class KeptScreen {
public:
    struct Frame {
        int width = 0;
        int height = 0;
        double scale = 1;
        std::vector<LayerSignature> parts; // lowest first
    };

    static KeptScreen& shared();

    // How many of the first parts of `frame` the kept pixels show, on a screen surface of their shape; 0 when
    // they show none.
    std::size_t keptParts(const Frame& frame, cairo_surface_t* screen) const;
    cairo_surface_t* pixels() const { return m_pixels.get(); }
    // How many of the first parts of `frame` are as in the frame remembered last.
    std::size_t stillParts(const Frame& frame) const;
    // The screen surface with the first `count` parts of `frame` just painted on it, to be copied from now
    // on.
    void keep(const Frame& frame, std::size_t count, cairo_surface_t* screen);
    // The frame just drawn, for the next one to compare with.
    void remember(Frame frame) { m_last = std::move(frame); }

private:
    std::optional<Frame> m_last;
    std::optional<Frame> m_kept;
    Surface m_pixels{nullptr, cairo_surface_destroy};
};
