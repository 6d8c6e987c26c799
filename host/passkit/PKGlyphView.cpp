/*
 * Turns a glyph state into a progress for each shape layer of the fingerprint view. A state change
 * asks progressFor for every layer's target, sends it to the fingerprint view by selector, and
 * then times the completion from what that view reports. initWithStyle goes through initWithFrame,
 * which creates the fingerprint view that the colour setters and the state change rely on.
 */
#include "host/passkit/PKGlyphView.h"

#include "host/uikit/UIGestureRecognizer.h"

TRIVELA_CLASS(PKGlyphView, [](ClassBuilder<PKGlyphView>& cls) {
    cls.method<&PKGlyphView::initWithStyle>("initWithStyle:");
    cls.method<&PKGlyphView::primaryColor>("primaryColor");
    cls.method<&PKGlyphView::setPrimaryColor>("setPrimaryColor:");
    cls.method<&PKGlyphView::setSecondaryColor>("setSecondaryColor:");
    cls.method<&PKGlyphView::state>("state");
    cls.method<&PKGlyphView::setStateAnimatedCompletionHandler>("setState:animated:completionHandler:");
});

PKGlyphView* PKGlyphView::initWithStyle(NSInteger style) {
    m_style = style;
    initWithFrame(CGRectZero);
    return this;
}

UIView* PKGlyphView::initWithFrame(CGRect frame) {
    UIView::initWithFrame(frame);
    m_fingerprint = alloc<PKFingerprintGlyphView>();
    m_fingerprint->initWithFrame(CGRectMake(0, 0, frame.size.width, frame.size.height));
    m_fingerprint->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    m_fingerprint->setUserInteractionEnabled(NO);
    addSubview(m_fingerprint);
    // The colour setters write to m_fingerprint as well, so they can run only once it exists.
    setPrimaryColor(UIColor::blackColor());
    setSecondaryColor(UIColor::colorWithWhiteAlpha(0.5, 0.3));
    return this;
}

void PKGlyphView::setPrimaryColor(Ref<UIColor> color) {
    m_primaryColor = color;
    m_fingerprint->setPrimaryColor(color);
}

void PKGlyphView::setSecondaryColor(Ref<UIColor> color) {
    m_secondaryColor = color;
    m_fingerprint->setSecondaryColor(color);
}

void PKGlyphView::setStateAnimatedCompletionHandler(NSInteger state, BOOL animated,
                                                    std::function<void()> completion) {
    m_state = state;
    NSTimeInterval duration = animated ? stateAnimationDuration : 0;
    id fingerprint(m_fingerprint);
    for (NSUInteger index = 0; index < PKFingerprintGlyphView::shapeLayerCount; ++index)
        send<void>(fingerprint, "_setProgress:withDuration:forShapeLayerAtIndex:", progressFor(state, index),
                   duration, index);
    // The end time is read after the sends, so it reflects the durations that really took effect.
    // Each call schedules its own completion; a later state change does not cancel an earlier one.
    if (completion)
        RunLoop::main().scheduleAt(m_fingerprint->progressAnimationsEndTime(), std::move(completion));
}

// StateDone gives the ridges 0 and the ring 1, StateScanning gives 0.5 and 0, and an unlisted
// number such as 3 gives 1 and 0.
CGFloat PKGlyphView::progressFor(NSInteger state, NSUInteger shapeLayer) {
    bool ring = shapeLayer == PKFingerprintGlyphView::matchRingIndex;
    switch (state) {
    case StateDone:
        return ring ? 1 : 0;
    case StateScanning:
        return ring ? 0 : 0.5;
    default:
        return ring ? 0 : 1;
    }
}
