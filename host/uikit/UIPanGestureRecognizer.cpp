/*
 * Follows a drag by the first touch of each set. Touch-down records where it starts, each move
 * refreshes the current point, velocity and time, and a move past the hysteresis distance begins
 * the gesture. Points and velocity are kept in window coordinates and converted to a view's space
 * when a caller asks for them.
 */
#include "host/uikit/UIPanGestureRecognizer.h"

#include "host/uikit/UIView.h"

#include <cmath>

// Vectors turn with the views' transforms but do not move with their origins.
CGPoint UIPanGestureRecognizer::windowVector(CGPoint vector, const Ref<UIView>& view, bool fromView) const {
    if (!view)
        return vector;
    if (fromView) {
        // Subtracting the converted zero point cancels the view's origin: with an unscaled view at
        // (100, 50), the vector (3, 4) becomes (103, 54) less (100, 50), again (3, 4).
        CGPoint origin = view->convertPointToView(CGPointZero, nullptr);
        CGPoint tip = view->convertPointToView(vector, nullptr);
        return CGPointMake(tip.x - origin.x, tip.y - origin.y);
    }
    CGPoint origin = view->convertPointFromView(CGPointZero, nullptr);
    CGPoint tip = view->convertPointFromView(vector, nullptr);
    return CGPointMake(tip.x - origin.x, tip.y - origin.y);
}

CGPoint UIPanGestureRecognizer::translationInView(Ref<UIView> view) const {
    return windowVector(CGPointMake(m_current.x - m_start.x, m_current.y - m_start.y), view, false);
}

CGPoint UIPanGestureRecognizer::velocityInView(Ref<UIView> view) const {
    return windowVector(m_velocity, view, false);
}

void UIPanGestureRecognizer::touchesBeganWithEvent(const UITouchSet& touches, Ref<UIEvent> event) {
    UIGestureRecognizer::touchesBeganWithEvent(touches, event);
    // A touch that lands once the gesture is under way must not replace the start, or the
    // translation would jump.
    if (touches.empty() || state() != UIGestureRecognizerStatePossible)
        return;
    m_start = m_current = touches.front()->windowLocation();
    m_velocity = CGPointZero;
    m_lastTime = touches.front()->timestamp();
}

void UIPanGestureRecognizer::touchesMovedWithEvent(const UITouchSet& touches, Ref<UIEvent>) {
    if (touches.empty())
        return;
    const Ref<UITouch>& touch = touches.front();
    CGPoint p = touch->windowLocation();
    double dt = touch->timestamp() - m_lastTime;
    // Two events with one timestamp would divide by zero, so the earlier velocity stays. Ten
    // points in 0.02 s give 500 points per second.
    if (dt > 0)
        m_velocity = CGPointMake((p.x - m_current.x) / dt, (p.y - m_current.y) / dt);
    m_current = p;
    m_lastTime = touch->timestamp();
    if (isActive())
        return setState(UIGestureRecognizerStateChanged);
    if (state() != UIGestureRecognizerStatePossible || pendingState())
        return;
    CGPoint moved = CGPointMake(p.x - m_start.x, p.y - m_start.y);
    // Strictly greater: a move of (6, 8) is exactly 10 long and does not begin yet.
    if (std::hypot(moved.x, moved.y) > hysteresis)
        setState(UIGestureRecognizerStateBegan);
}

void UIPanGestureRecognizer::touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent>) {
    // A finger that rested for more than 0.1 s before lifting leaves no speed behind from its last
    // move.
    if (!touches.empty() && touches.front()->timestamp() - m_lastTime > 0.1)
        m_velocity = CGPointZero;
    if (isActive() || pendingState())
        return setState(UIGestureRecognizerStateEnded);
    if (state() == UIGestureRecognizerStatePossible)
        setState(UIGestureRecognizerStateFailed);
}

void UIPanGestureRecognizer::reset() {
    m_velocity = CGPointZero;
}

TRIVELA_CLASS(UIPanGestureRecognizer, [](ClassBuilder<UIPanGestureRecognizer>& cls) {
    cls.method<&UIPanGestureRecognizer::translationInView>("translationInView:");
    cls.method<&UIPanGestureRecognizer::velocityInView>("velocityInView:");
});
