/*
 * Draws a fingerprint from bordered, rounded layers: a fixed track for each ridge, a shape of the
 * same frame above it, and a ring around the whole. Progress is shown as a shape's opacity, set at
 * once or animated. Init creates the layers that layout, colouring and progress later index, and
 * the end time of each shape's animation is kept beside it.
 */
#include "host/passkit/PKFingerprintGlyphView.h"

#include "host/quartzcore/CABasicAnimation.h"
#include "host/uikit/UIGestureRecognizer.h"

#include <algorithm>

TRIVELA_CLASS(PKFingerprintGlyphView, [](ClassBuilder<PKFingerprintGlyphView>& cls) {
    cls.method<&PKFingerprintGlyphView::setProgressWithDurationForShapeLayerAtIndex>(
        "_setProgress:withDuration:forShapeLayerAtIndex:");
});

namespace {

// Ridge loops as fractions of the glyph's size, innermost first: taller than wide, as a fingertip's, with
// the inner loops raised towards the core of the print.
CGRect ridgeFrame(CGRect bounds, NSUInteger ridge) {
    // In bounds 100 by 100, ridge 0 is 14 wide and 22 high, ridge 1 is 32 by 40.
    CGFloat width = bounds.size.width * (0.14 + 0.18 * ridge);
    CGFloat height = bounds.size.height * (0.22 + 0.18 * ridge);
    // The outermost ridge is not raised. The subtraction is unsigned, so ridge must stay below
    // ridgeCount.
    CGFloat raise = bounds.size.height * 0.025 * CGFloat(PKFingerprintGlyphView::ridgeCount - 1 - ridge);
    return CGRectMake(bounds.size.width / 2 - width / 2, bounds.size.height / 2 - height / 2 - raise, width,
                      height);
}

CGFloat lineWidth(CGRect bounds) {
    // A 100-point glyph gets lines of 3.5; a 20-point one would get 0.7 and is held at 1.
    return std::max<CGFloat>(1, std::min(bounds.size.width, bounds.size.height) * 0.035);
}

void shapeAsLoop(CALayer& layer, CGRect frame, CGFloat width) {
    layer.setFrame(frame);
    // Half the shorter side rounds the ends fully: a 14 by 22 frame gets a radius of 7.
    layer.setCornerRadius(std::min(frame.size.width, frame.size.height) / 2);
    layer.setBorderWidth(width);
}

Ref<CALayer> makeShapeLayer(CALayer& host, CGFloat opacity) {
    Ref<CALayer> layer = CALayer::layer();
    layer->setOpacity(opacity);
    host.addSublayer(layer);
    return layer;
}

} // namespace

UIView* PKFingerprintGlyphView::initWithFrame(CGRect frame) {
    UIView::initWithFrame(frame);
    // Tracks are added first so that the shapes lie over them. Both lists must be filled before
    // layoutSubviews() indexes them.
    for (NSUInteger ridge = 0; ridge < ridgeCount; ++ridge)
        m_tracks.push_back(makeShapeLayer(*layer(), 1));
    for (NSUInteger index = 0; index < shapeLayerCount; ++index)
        m_shapes.push_back(makeShapeLayer(*layer(), index == matchRingIndex ? 0 : 1));
    m_animationEnds.assign(shapeLayerCount, 0);
    layoutSubviews();
    return this;
}

void PKFingerprintGlyphView::setPrimaryColor(Ref<UIColor> color) {
    if (!color)
        return;
    for (const auto& shape : m_shapes)
        shape->setBorderColor(color->CGColor());
}

void PKFingerprintGlyphView::setSecondaryColor(Ref<UIColor> color) {
    if (!color)
        return;
    for (const auto& track : m_tracks)
        track->setBorderColor(color->CGColor());
}

void PKFingerprintGlyphView::setProgressWithDurationForShapeLayerAtIndex(CGFloat progress,
                                                                         NSTimeInterval duration,
                                                                         NSUInteger index) {
    if (index >= m_shapes.size())
        return;
    CALayer& shape = *m_shapes[index];
    progress = std::clamp<CGFloat>(progress, 0, 1);
    double now = RunLoop::main().now();
    if (duration > 0) {
        Ref<CABasicAnimation> animation = CABasicAnimation::withKeyPath("opacity");
        // Starting from the value on screen lets a new animation take over from a running one
        // without a jump, so this is read before the opacity is set below.
        animation->setFromValue(shape.presentationValueForKeyPath("opacity", now));
        animation->setToValue(progress);
        animation->setDuration(duration);
        shape.addAnimationForKey(animation, "progress");
    } else {
        shape.removeAnimationForKey("progress");
    }
    // The animation changes only what is presented; the layer's own opacity must hold the end
    // value for when it is over.
    shape.setOpacity(progress);
    m_animationEnds[index] = now + std::max<NSTimeInterval>(duration, 0);
}

CGFloat PKFingerprintGlyphView::progressForShapeLayerAtIndex(NSUInteger index) const {
    // This is the value last asked for, even while the animation towards it still runs.
    return index < m_shapes.size() ? m_shapes[index]->opacity() : 0;
}

double PKFingerprintGlyphView::progressAnimationsEndTime() const {
    double now = RunLoop::main().now();
    // With now at 10 and ends at 9.5 and 12 the answer is 12; once all have passed it is now. The
    // list must not be empty, which init sees to.
    return std::max(now, *std::max_element(m_animationEnds.begin(), m_animationEnds.end()));
}

void PKFingerprintGlyphView::layoutSubviews() {
    CGRect area = bounds();
    CGFloat width = lineWidth(area);
    for (NSUInteger ridge = 0; ridge < ridgeCount; ++ridge) {
        shapeAsLoop(*m_tracks[ridge], ridgeFrame(area, ridge), width);
        shapeAsLoop(*m_shapes[ridge], ridgeFrame(area, ridge), width);
    }
    shapeAsLoop(*m_shapes[matchRingIndex], CGRectMake(0, 0, area.size.width, area.size.height), width);
}
