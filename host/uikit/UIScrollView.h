#pragma once

#include "host/foundation/RunLoop.h"
#include "host/uikit/UIGeometry.h"
#include "host/uikit/UIPanGestureRecognizer.h"
#include "host/uikit/UIView.h"

class UIScrollView;

// The pan that drags a scroll view's content; the scroll view is its target and delegate.
class UIScrollViewPanGestureRecognizer : public UIPanGestureRecognizer {
    TRIVELA_OBJECT(UIScrollViewPanGestureRecognizer, UIPanGestureRecognizer)
};

// A view whose bounds origin is the content offset. Dragging moves the content with the finger (past its
// ends by half the movement, when it bounces); on release the content decelerates, or snaps to a page
// when paging, on the virtual clock, telling its delegate: scrollViewDidScroll: on every change of the
// offset, by code too, scrollViewWillBeginDragging:, scrollViewDidEndDragging:willDecelerate:,
// scrollViewDidEndDecelerating: and scrollViewDidEndScrollingAnimation:.
class UIScrollView : public UIView {
    TRIVELA_OBJECT(UIScrollView, UIView)
public:
    // How long a snap to a page or an animated change of offset takes, and how often it moves.
    static constexpr NSTimeInterval snapDuration = 0.3;
    static constexpr NSTimeInterval frameInterval = 1.0 / 60.0;
    // A release faster than this (points per second) turns the page, or starts a deceleration.
    static constexpr CGFloat pageTurnVelocity = 200;
    static constexpr CGFloat decelerationVelocity = 20;
    static constexpr CGFloat UIScrollViewDecelerationRateNormal = 0.998;
    static constexpr CGFloat UIScrollViewDecelerationRateFast = 0.99;

    UIScrollView* initWithFrame(CGRect frame) override;

    CGSize contentSize() const { return m_contentSize; }
    void setContentSize(CGSize size) { m_contentSize = size; }
    CGPoint contentOffset() const { return bounds().origin; }
    void setContentOffset(CGPoint offset);
    void setContentOffsetAnimated(CGPoint offset, BOOL animated);

    BOOL isPagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(BOOL enabled) { m_pagingEnabled = enabled; }
    BOOL isScrollEnabled() const { return m_scrollEnabled; }
    // Turning scrolling off in the middle of a drag cancels the drag.
    void setScrollEnabled(BOOL enabled);
    void setShowsHorizontalScrollIndicator(BOOL shows) { m_showsHorizontalIndicator = shows; }
    void setShowsVerticalScrollIndicator(BOOL shows) { m_showsVerticalIndicator = shows; }
    BOOL bounces() const { return m_bounces; }

    id delegate() const { return m_delegate.lock(); }
    void setDelegate(const id& delegate) { m_delegate = delegate.get(); }
    BOOL isDragging() const { return m_dragging; }
    BOOL isTracking() const;

    // Whether a touch on content may start or be taken by a scroll; controls keep their touches.
    virtual BOOL touchesShouldBeginWithEventInContentView(const UITouchSet& touches, Ref<UIEvent> event,
                                                          Ref<UIView> view);
    virtual BOOL touchesShouldCancelInContentView(Ref<UIView> view);

    BOOL gestureRecognizerShouldBegin(Ref<UIGestureRecognizer> recognizer) override;
    void handlePan(Ref<UIPanGestureRecognizer> pan);

private:
    CGPoint minimumOffset() const;
    CGPoint maximumOffset() const;
    bool scrollsHorizontally() const;
    bool scrollsVertically() const;
    CGPoint clamped(CGPoint offset) const;
    CGFloat rubberBand(CGFloat offset, CGFloat low, CGFloat high) const;
    CGPoint pageTarget(CGPoint velocity) const;
    CGPoint decelerationTarget(CGPoint velocity, NSTimeInterval& duration) const;
    void beginDragging();
    void endDragging(CGPoint velocity);
    // Moves the offset to a target over a duration, on the clock; `decelerating` tells which delegate
    // message ends it.
    void animateOffset(CGPoint target, NSTimeInterval duration, bool decelerating, bool easeOut);
    void stopOffsetAnimation();
    void notify(SEL selector);

    CGSize m_contentSize;
    UIEdgeInsets m_contentInset;
    BOOL m_pagingEnabled = NO;
    BOOL m_scrollEnabled = YES;
    BOOL m_showsHorizontalIndicator = YES;
    BOOL m_showsVerticalIndicator = YES;
    BOOL m_bounces = YES;
    BOOL m_alwaysBounceHorizontal = NO;
    BOOL m_alwaysBounceVertical = NO;
    CGFloat m_decelerationRate = UIScrollViewDecelerationRateNormal;
    BOOL m_canCancelContentTouches = YES;
    Weak<NSObject> m_delegate;
    Ref<UIPanGestureRecognizer> m_pan;
    BOOL m_dragging = NO;
    BOOL m_decelerating = NO;
    CGPoint m_dragStartOffset;
    CGPoint m_dragStartTranslation;
    RunLoop::EventId m_animation = RunLoop::EventId::None;
};
