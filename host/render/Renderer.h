#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/quartzcore/CALayer.h"
#include "host/render/Surface.h"

class UIView;

// Draws window trees into ARGB32 image surfaces at a scale (device pixels per point), from the
// presentation values at the current virtual time.
class Renderer {
public:
    explicit Renderer(CGFloat scale = 1);

    CGFloat scale() const { return m_scale; }

    // The whole screen as the device shows it: black, then every shown window by level, lowest first.
    Surface renderScreen() const;
    // The same into a surface of the caller's (a frame shared with another process), which must be an
    // ARGB32 image of screenPixels(); false, drawing nothing, for any other.
    bool renderScreenInto(cairo_surface_t* target) const;
    // The size of a screen frame at this scale, in pixels.
    struct PixelSize {
        int width = 0;
        int height = 0;
    };
    PixelSize screenPixels() const;
    // Only the shown windows above a level, on a transparent screen: what lies over an app in front that
    // another process draws.
    Surface renderWindowsAbove(CGFloat level) const;
    // The screen without the shown windows at or above a level: an app's screen under the status bar that
    // another process draws.
    Surface renderWindowsBelow(CGFloat level) const;
    // One view tree in its own coordinates, its bounds filling a transparent surface.
    Surface renderView(UIView* view) const;
    // A transparent surface of `size` points with the layer painted in its superlayer's space, whose
    // origin is the surface's top left.
    Surface renderLayer(CALayer* layer, CGSize size) const;

private:
    // Transparent unless `clear` is false, when the caller paints every pixel itself.
    Surface makeSurface(CGSize size, bool clear = true) const;
    PixelSize pixelsOf(CGSize size) const;

    CGFloat m_scale;
};
