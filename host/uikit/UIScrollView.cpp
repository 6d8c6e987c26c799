/*
 * Scrolls by moving the origin of the view's own bounds. The pan recognizer calls handlePan(),
 * which notes where the drag began, sets a new offset on each change and, on release, picks a
 * target that a repeating run loop event eases towards. Drags, animation steps and direct calls
 * all go through setContentOffset(), which tells the delegate. One offset animation runs at a
 * time: m_animation holds its id, and a new drag or animation cancels it first.
 */
#include "host/uikit/UIScrollView.h"

#include "host/uikit/UIControl.h"

#include <algorithm>
#include <cmath>

UIScrollView* UIScrollView::initWithFrame(CGRect frame) {
    UIView::initWithFrame(frame);
    setClipsToBounds(YES);
    m_pan = alloc<UIScrollViewPanGestureRecognizer>();
    m_pan->initWithTargetAction(id(this), "handlePan:");
    // As the pan's delegate, the view is asked in gestureRecognizerShouldBegin() whether a drag
    // may start.
    m_pan->setDelegate(id(this));
    addGestureRecognizer(m_pan);
    return this;
}

void UIScrollView::setContentOffset(CGPoint offset) {
    CGRect b = bounds();
    // An unchanged offset sends no message, so a delegate that sets the same offset again from
    // scrollViewDidScroll: does not loop.
    if (b.origin == offset)
        return;
    setBounds(CGRect{offset, b.size});
    notify("scrollViewDidScroll:");
}

void UIScrollView::setContentOffsetAnimated(CGPoint offset, BOOL animated) {
    // Needed for the immediate change too: the next step of a running animation would overwrite
    // the new offset.
    stopOffsetAnimation();
    if (!animated)
        return setContentOffset(offset);
    animateOffset(offset, snapDuration, false, false);
}

void UIScrollView::setScrollEnabled(BOOL enabled) {
    m_scrollEnabled = enabled;
    if (m_pan)
        m_pan->setEnabled(enabled);
}

BOOL UIScrollView::isTracking() const {
    // True from touch-down, before the pan has begun, until the touches go or the pan fails.
    return m_pan && m_pan->numberOfTouches() > 0 && m_pan->state() != UIGestureRecognizerStateFailed;
}

BOOL UIScrollView::touchesShouldBeginWithEventInContentView(const UITouchSet&, Ref<UIEvent>, Ref<UIView>) {
    return YES;
}

BOOL UIScrollView::touchesShouldCancelInContentView(Ref<UIView> view) {
    return !cast<UIControl>(view.get());
}

BOOL UIScrollView::gestureRecognizerShouldBegin(Ref<UIGestureRecognizer> recognizer) {
    if (recognizer != m_pan)
        return UIView::gestureRecognizerShouldBegin(recognizer);
    if (!m_scrollEnabled)
        return NO;
    // The view under the first touch. A touch on the scroll view itself needs no consent; one on
    // content must be given up by it, which controls refuse by default.
    Ref<UIView> content = m_pan->touches().empty() ? nullptr : m_pan->touches().front()->view();
    if (!content || content.get() == this)
        return YES;
    return m_canCancelContentTouches && send<BOOL>(id(this), "touchesShouldCancelInContentView:", content);
}

CGPoint UIScrollView::minimumOffset() const {
    return CGPointMake(-m_contentInset.left, -m_contentInset.top);
}

CGPoint UIScrollView::maximumOffset() const {
    CGSize size = bounds().size;
    CGPoint low = minimumOffset();
    // Raising the upper end to the lower one keeps the range valid for std::clamp when the content
    // is smaller than the view: 200 points of content in a width of 320, without insets, would
    // give -120 and becomes 0.
    return CGPointMake(std::max(low.x, m_contentSize.width + m_contentInset.right - size.width),
                       std::max(low.y, m_contentSize.height + m_contentInset.bottom - size.height));
}

bool UIScrollView::scrollsHorizontally() const {
    return m_alwaysBounceHorizontal || maximumOffset().x > minimumOffset().x;
}

bool UIScrollView::scrollsVertically() const {
    return m_alwaysBounceVertical || maximumOffset().y > minimumOffset().y;
}

CGPoint UIScrollView::clamped(CGPoint offset) const {
    CGPoint low = minimumOffset(), high = maximumOffset();
    return CGPointMake(std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y));
}

// Past an end the content follows the finger by half, when it bounces; otherwise it stops there.
CGFloat UIScrollView::rubberBand(CGFloat offset, CGFloat low, CGFloat high) const {
    // With the low end at 0, an offset of -40 shows as -20 when bouncing, and as 0 otherwise.
    if (offset < low)
        return m_bounces ? low + (offset - low) / 2 : low;
    if (offset > high)
        return m_bounces ? high + (offset - high) / 2 : high;
    return offset;
}

void UIScrollView::notify(SEL selector) {
    // The strong reference keeps the delegate alive during the call. Messages it does not
    // implement are skipped.
    id delegate = m_delegate.lock();
    if (delegate && delegate->respondsToSelector(selector))
        send<void>(delegate, selector, id(this));
}

void UIScrollView::handlePan(Ref<UIPanGestureRecognizer> pan) {
    NSInteger state = pan->state();
    if (state == UIGestureRecognizerStateBegan)
        return beginDragging();
    // A pan can end or fail without having begun a drag here, and then there is nothing to finish.
    if (!m_dragging)
        return;
    if (state == UIGestureRecognizerStateChanged) {
        // The offset is worked out anew from the start of the drag rather than added up move by
        // move, so the halving past an end is not applied twice. From offset 100, a finger 30
        // points to the right gives 70.
        CGPoint t = pan->translationInView(Ref<UIView>(this));
        CGPoint moved = CGPointMake(t.x - m_dragStartTranslation.x, t.y - m_dragStartTranslation.y);
        CGPoint low = minimumOffset(), high = maximumOffset();
        // Starting from the current offset leaves an axis that does not scroll where it is.
        CGPoint offset = contentOffset();
        if (scrollsHorizontally())
            offset.x = rubberBand(m_dragStartOffset.x - moved.x, low.x, high.x);
        if (scrollsVertically())
            offset.y = rubberBand(m_dragStartOffset.y - moved.y, low.y, high.y);
        return setContentOffset(offset);
    }
    // A pan that did not end normally counts as released at rest. The signs flip below because the
    // offset grows as the finger moves left or up.
    CGPoint velocity =
        state == UIGestureRecognizerStateEnded ? pan->velocityInView(Ref<UIView>(this)) : CGPointZero;
    endDragging(CGPointMake(scrollsHorizontally() ? -velocity.x : 0, scrollsVertically() ? -velocity.y : 0));
}

void UIScrollView::beginDragging() {
    // Touching moving content stops it where it is, and no end message is sent for the animation
    // cut short.
    stopOffsetAnimation();
    m_decelerating = NO;
    m_dragging = YES;
    m_dragStartOffset = contentOffset();
    // By now the translation already holds the distance that made the pan begin. Taking it off
    // later keeps the content from jumping: begun at 12 points, a move to 15 scrolls by 3.
    m_dragStartTranslation = m_pan->translationInView(Ref<UIView>(this));
    notify("scrollViewWillBeginDragging:");
}

void UIScrollView::endDragging(CGPoint velocity) {
    m_dragging = NO;
    // Stands for paging and for a slow release; decelerationTarget() replaces it after a fast one.
    NSTimeInterval duration = snapDuration;
    CGPoint target = m_pagingEnabled ? pageTarget(velocity) : decelerationTarget(velocity, duration);
    // Content already at its target gets no animation, and the delegate hears NO.
    bool willDecelerate = target != contentOffset();
    id delegate = m_delegate.lock();
    SEL ended = "scrollViewDidEndDragging:willDecelerate:";
    if (delegate && delegate->respondsToSelector(ended))
        send<void>(delegate, ended, id(this), BOOL(willDecelerate));
    if (!willDecelerate)
        return;
    notify("scrollViewWillBeginDecelerating:");
    animateOffset(target, duration, true, true);
}

// The page the release is heading for: the next one in the direction of a quick flick, else the nearest,
// never more than one page from where the drag began.
CGPoint UIScrollView::pageTarget(CGPoint velocity) const {
    CGSize page = bounds().size;
    CGPoint offset = contentOffset();
    auto axis = [](CGFloat position, CGFloat start, CGFloat size, CGFloat speed, CGFloat low, CGFloat high) {
        if (size <= 0)
            return position;
        // Positions are counted in pages. With pages of 320, a drag from 0 released at 100 stands
        // at 0.31: a flick at 300 points per second rounds up to page 1, a slow release goes back
        // to page 0.
        CGFloat current = position / size;
        CGFloat startPage = std::round(start / size);
        CGFloat chosen = std::round(current);
        if (speed > pageTurnVelocity)
            chosen = std::ceil(current);
        else if (speed < -pageTurnVelocity)
            chosen = std::floor(current);
        // A slow drag from page 0 to 1.6 rounds to 2 but is held to 1.
        chosen = std::clamp(chosen, startPage - 1, startPage + 1);
        return std::clamp(chosen * size, low, high);
    };
    CGPoint low = minimumOffset(), high = maximumOffset();
    return CGPointMake(axis(offset.x, m_dragStartOffset.x, page.width, velocity.x, low.x, high.x),
                       axis(offset.y, m_dragStartOffset.y, page.height, velocity.y, low.y, high.y));
}

// Free deceleration: the speed falls by the rate each millisecond until it is below a point a second;
// content past an end comes back to it.
CGPoint UIScrollView::decelerationTarget(CGPoint velocity, NSTimeInterval& duration) const {
    CGPoint offset = contentOffset();
    CGFloat speed = std::hypot(velocity.x, velocity.y);
    // Too slow to coast: the offset stays, or returns to the nearest end if it is past one.
    if (speed < decelerationVelocity)
        return clamped(offset);
    // The decay per second, about 2.0 at the normal rate of 0.998. A release at 1000 points per
    // second then lasts ln(1000) / 2.0, about 3.45 s, and travels about 499 points. An end met on
    // the way shortens the distance but not the duration.
    CGFloat decay = -1000 * std::log(m_decelerationRate);
    duration = std::log(speed) / decay;
    CGFloat travel = (1 - std::exp(-decay * duration)) / decay;
    return clamped(CGPointMake(offset.x + velocity.x * travel, offset.y + velocity.y * travel));
}

void UIScrollView::animateOffset(CGPoint target, NSTimeInterval duration, bool decelerating, bool easeOut) {
    stopOffsetAnimation();
    m_decelerating = decelerating;
    CGPoint from = contentOffset();
    double start = RunLoop::main().now();
    // The scheduled closure holds the view weakly, so a running animation does not keep it alive.
    Weak<UIScrollView> weak(this);
    m_animation = RunLoop::main().scheduleRepeating(start + frameInterval, frameInterval, [=] {
        Ref<UIScrollView> self = weak.lock();
        if (!self)
            return;
        // Progress comes from the clock, not from counted steps, so a late step catches up; the
        // cap at 1 makes the last step land on the target.
        double t = std::min(1.0, (RunLoop::main().now() - start) / duration);
        // Halfway through the time, easing out has covered 0.75 of the way, and the symmetric
        // curve 0.5.
        double f = easeOut ? 1 - (1 - t) * (1 - t) : t * t * (3 - 2 * t);
        self->setContentOffset(
            CGPointMake(from.x + (target.x - from.x) * f, from.y + (target.y - from.y) * f));
        if (t < 1)
            return;
        // Comes before the final message, so an animation the delegate starts from it is not
        // cancelled here.
        self->stopOffsetAnimation();
        self->m_decelerating = NO;
        self->notify(decelerating ? "scrollViewDidEndDecelerating:" : "scrollViewDidEndScrollingAnimation:");
    });
}

void UIScrollView::stopOffsetAnimation() {
    RunLoop::main().cancel(m_animation);
    m_animation = RunLoop::EventId::None;
}

TRIVELA_CLASS(UIScrollViewPanGestureRecognizer, [](ClassBuilder<UIScrollViewPanGestureRecognizer>&) {});

TRIVELA_CLASS(UIScrollView, [](ClassBuilder<UIScrollView>& cls) {
    cls.method<&UIScrollView::contentSize>("contentSize");
    cls.method<&UIScrollView::setContentSize>("setContentSize:");
    cls.method<&UIScrollView::contentOffset>("contentOffset");
    cls.method<&UIScrollView::setContentOffset>("setContentOffset:");
    cls.method<&UIScrollView::setContentOffsetAnimated>("setContentOffset:animated:");
    cls.method<&UIScrollView::isPagingEnabled>("isPagingEnabled");
    cls.method<&UIScrollView::setPagingEnabled>("setPagingEnabled:");
    cls.method<&UIScrollView::isScrollEnabled>("isScrollEnabled");
    cls.method<&UIScrollView::setScrollEnabled>("setScrollEnabled:");
    cls.method<&UIScrollView::setShowsHorizontalScrollIndicator>("setShowsHorizontalScrollIndicator:");
    cls.method<&UIScrollView::setShowsVerticalScrollIndicator>("setShowsVerticalScrollIndicator:");
    cls.method<&UIScrollView::bounces>("bounces");
    cls.method<&UIScrollView::delegate>("delegate");
    cls.method<&UIScrollView::setDelegate>("setDelegate:");
    cls.method<&UIScrollView::isDragging>("isDragging");
    cls.method<&UIScrollView::isTracking>("isTracking");
    cls.method<&UIScrollView::touchesShouldBeginWithEventInContentView>(
        "touchesShouldBegin:withEvent:inContentView:");
    cls.method<&UIScrollView::touchesShouldCancelInContentView>("touchesShouldCancelInContentView:");
    // initWithFrame() gives the pan this selector as its action, so the two names must agree.
    cls.method<&UIScrollView::handlePan>("handlePan:");
});
