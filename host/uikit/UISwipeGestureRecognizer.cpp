/*
 * Recognizes one quick stroke in an allowed direction. Touch-down records the place and time, and
 * each move tests the whole distance covered since then: it recognizes the swipe, fails it for
 * taking too long, or leaves it open. Lifting the finger repeats the test and fails whatever is
 * still open.
 */
#include "host/uikit/UISwipeGestureRecognizer.h"

#include <cmath>

void UISwipeGestureRecognizer::touchesBeganWithEvent(const UITouchSet& touches, Ref<UIEvent> event) {
    UIGestureRecognizer::touchesBeganWithEvent(touches, event);
    if (touches.empty())
        return;
    m_start = touches.front()->windowLocation();
    m_startTime = touches.front()->timestamp();
}

// Along the direction by the minimum distance, and no more than half as far across it.
bool UISwipeGestureRecognizer::matchesDirection(CGPoint moved) const {
    struct Axis {
        NSUInteger direction;
        CGFloat along, across;
    };
    // Each row turns the move so that a positive `along` points in its direction, with y growing
    // downwards. m_direction is a mask, so several directions can be allowed at once.
    const Axis axes[] = {
        {UISwipeGestureRecognizerDirectionRight, moved.x, moved.y},
        {UISwipeGestureRecognizerDirectionLeft, -moved.x, moved.y},
        {UISwipeGestureRecognizerDirectionDown, moved.y, moved.x},
        {UISwipeGestureRecognizerDirectionUp, -moved.y, moved.x},
    };
    for (const Axis& axis : axes)
        if ((m_direction & axis.direction) && axis.along >= minimumDistance &&
            std::abs(axis.across) <= axis.along / 2)
            return true;
    return false;
}

void UISwipeGestureRecognizer::touchesMovedWithEvent(const UITouchSet& touches, Ref<UIEvent>) {
    // Once the outcome is set or pending, later moves cannot change it.
    if (touches.empty() || state() != UIGestureRecognizerStatePossible || pendingState())
        return;
    const Ref<UITouch>& touch = touches.front();
    // Checked before the distance, so a stroke that is long enough but late still fails.
    if (touch->timestamp() - m_startTime > maximumDuration)
        return setState(UIGestureRecognizerStateFailed);
    CGPoint p = touch->windowLocation();
    if (matchesDirection(CGPointMake(p.x - m_start.x, p.y - m_start.y)))
        setState(UIGestureRecognizerStateRecognized);
}

void UISwipeGestureRecognizer::touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) {
    // The lift may carry the last stretch of the stroke, so it is tested as a move before the
    // gesture is given up.
    touchesMovedWithEvent(touches, event);
    if (state() == UIGestureRecognizerStatePossible && !pendingState())
        setState(UIGestureRecognizerStateFailed);
}

TRIVELA_CLASS(UISwipeGestureRecognizer, [](ClassBuilder<UISwipeGestureRecognizer>& cls) {
    cls.method<&UISwipeGestureRecognizer::direction>("direction");
    cls.method<&UISwipeGestureRecognizer::setDirection>("setDirection:");
    cls.method<&UISwipeGestureRecognizer::numberOfTouchesRequired>("numberOfTouchesRequired");
    cls.method<&UISwipeGestureRecognizer::setNumberOfTouchesRequired>("setNumberOfTouchesRequired:");
});
