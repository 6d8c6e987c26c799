#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/quartzcore/CALayer.h"
#include "host/render/Surface.h"

// Draws layer trees into ARGB32 image surfaces at a scale (device pixels per point), from the
// presentation values at the current virtual time.
class Renderer {
public:
    explicit Renderer(CGFloat scale = 1);

    CGFloat scale() const { return m_scale; }

    // A surface of `size` points, transparent, with the layer painted in its superlayer's space, whose
    // origin is the surface's top left.
    Surface renderLayer(CALayer* layer, CGSize size) const;

private:
    Surface makeSurface(CGSize size) const;

    CGFloat m_scale;
};
