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
    UIEdgeInsets contentInset() const { return m_contentInset; }
    void setContentInset(UIEdgeInsets inset) { m_contentInset = inset; }
    void scrollRectToVisibleAnimated(CGRect rect, BOOL animated);

    BOOL isPagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(BOOL enabled) { m_pagingEnabled = enabled; }
    BOOL isScrollEnabled() const { return m_scrollEnabled; }
    // Turning scrolling off in the middle of a drag cancels the drag.
    void setScrollEnabled(BOOL enabled);
    BOOL showsHorizontalScrollIndicator() const { return m_showsHorizontalIndicator; }
    void setShowsHorizontalScrollIndicator(BOOL shows) { m_showsHorizontalIndicator = shows; }
    BOOL showsVerticalScrollIndicator() const { return m_showsVerticalIndicator; }
    void setShowsVerticalScrollIndicator(BOOL shows) { m_showsVerticalIndicator = shows; }
    BOOL bounces() const { return m_bounces; }
    void setBounces(BOOL bounces) { m_bounces = bounces; }
    BOOL alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(BOOL bounces) { m_alwaysBounceHorizontal = bounces; }
    BOOL alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(BOOL bounces) { m_alwaysBounceVertical = bounces; }
    BOOL isDirectionalLockEnabled() const { return m_directionalLock; }
    void setDirectionalLockEnabled(BOOL enabled) { m_directionalLock = enabled; }
    CGFloat decelerationRate() const { return m_decelerationRate; }
    void setDecelerationRate(CGFloat rate) { m_decelerationRate = rate; }
    BOOL canCancelContentTouches() const { return m_canCancelContentTouches; }
    void setCanCancelContentTouches(BOOL cancels) { m_canCancelContentTouches = cancels; }
    BOOL delaysContentTouches() const { return m_delaysContentTouches; }
    void setDelaysContentTouches(BOOL delays) { m_delaysContentTouches = delays; }

    id delegate() const { return m_delegate.lock(); }
    void setDelegate(const id& delegate) { m_delegate = delegate.get(); }
    BOOL isDragging() const { return m_dragging; }
    BOOL isDecelerating() const { return m_decelerating; }
    BOOL isTracking() const;
    Ref<UIPanGestureRecognizer> panGestureRecognizer() const { return m_pan; }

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
    BOOL m_directionalLock = NO;
    CGFloat m_decelerationRate = UIScrollViewDecelerationRateNormal;
    BOOL m_canCancelContentTouches = YES;
    BOOL m_delaysContentTouches = YES;
    Weak<NSObject> m_delegate;
    Ref<UIPanGestureRecognizer> m_pan;
    BOOL m_dragging = NO;
    BOOL m_decelerating = NO;
    CGPoint m_dragStartOffset;
    CGPoint m_dragStartTranslation;
    RunLoop::EventId m_animation = RunLoop::EventId::None;
};
