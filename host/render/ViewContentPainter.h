#pragma once

#include "host/quartzcore/CALayer.h"

class LayerPainter;
class CAGradientLayer;
class UIImageView;
class UILabel;
class _UIBackdropView;

// What a layer shows inside its bounds beyond its background: its contents image, a gradient, and what
// the view it backs draws of its own (a label's text, an image view's image, a backdrop's blur).
class ViewContentPainter {
public:
    explicit ViewContentPainter(LayerPainter& painter) : m_painter(painter) {}

    void paint(CALayer& layer);
    // Whether all that the layer shows is its view's blurred backdrop: no background, border, shadow,
    // contents, mask or sublayers.
    static bool showsOnlyABackdrop(const CALayer& layer);
    // Whether paint draws nothing for the layer (a plain view's, a window's).
    static bool drawsNothing(CALayer& layer);

private:
    void paintContentsImage(CALayer& layer);
    void paintGradient(const CAGradientLayer& layer);
    void paintLabel(const UILabel& label, CGRect bounds);
    void paintImageView(const UIImageView& view, CGRect bounds);
    void paintBackdrop(const _UIBackdropView& view, CGRect bounds);

    LayerPainter& m_painter;
};
