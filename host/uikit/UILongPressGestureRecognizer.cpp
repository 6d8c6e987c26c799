/*
 * Recognises a held press by racing a run-loop timer against the touch. A touch that begins while
 * the state is possible records its start point and schedules the timer, which moves the state to
 * began when it fires. Moving too far or lifting before that cancels the timer and fails the
 * press. Scheduling, early failure, touch end and reset all go through cancelTimer, so at most one
 * timer is outstanding.
 */
#include "host/uikit/UILongPressGestureRecognizer.h"

#include <cmath>

void UILongPressGestureRecognizer::touchesBeganWithEvent(const UITouchSet& touches, Ref<UIEvent> event) {
    UIGestureRecognizer::touchesBeganWithEvent(touches, event);
    if (touches.empty() || state() != UIGestureRecognizerStatePossible)
        return;
    m_start = touches.front()->windowLocation();
    cancelTimer();
    // The closure holds only a weak reference, so the timer neither keeps the recognizer alive nor
    // touches one that is gone.
    Weak<UILongPressGestureRecognizer> weak(this);
    m_timer = RunLoop::main().scheduleAfter(m_minimumPressDuration, [weak] {
        Ref<UILongPressGestureRecognizer> press = weak.lock();
        if (!press)
            return;
        // This event has already fired, so its id is dropped before the state change can lead back
        // to cancelTimer.
        press->m_timer = RunLoop::EventId::None;
        if (press->state() == UIGestureRecognizerStatePossible && !press->pendingState())
            press->setState(UIGestureRecognizerStateBegan);
    });
}

void UILongPressGestureRecognizer::touchesMovedWithEvent(const UITouchSet& touches, Ref<UIEvent>) {
    if (touches.empty())
        return;
    if (isActive())
        return setState(UIGestureRecognizerStateChanged);
    if (state() != UIGestureRecognizerStatePossible || pendingState())
        return;
    CGPoint p = touches.front()->windowLocation();
    // Straight-line distance from the start, with the limit itself still allowed: at 10, a move of
    // (6, 8) gives 10 and goes on, while (8, 8) gives about 11.3 and fails.
    if (std::hypot(p.x - m_start.x, p.y - m_start.y) > m_allowableMovement) {
        cancelTimer();
        setState(UIGestureRecognizerStateFailed);
    }
}

void UILongPressGestureRecognizer::touchesEndedWithEvent(const UITouchSet&, Ref<UIEvent>) {
    cancelTimer();
    if (isActive() || pendingState())
        return setState(UIGestureRecognizerStateEnded);
    if (state() == UIGestureRecognizerStatePossible)
        setState(UIGestureRecognizerStateFailed);
}

void UILongPressGestureRecognizer::reset() {
    cancelTimer();
}

void UILongPressGestureRecognizer::cancelTimer() {
    RunLoop::main().cancel(m_timer);
    m_timer = RunLoop::EventId::None;
}

TRIVELA_CLASS(UILongPressGestureRecognizer, [](ClassBuilder<UILongPressGestureRecognizer>& cls) {
    cls.method<&UILongPressGestureRecognizer::setMinimumPressDuration>("setMinimumPressDuration:");
    cls.method<&UILongPressGestureRecognizer::allowableMovement>("allowableMovement");
    cls.method<&UILongPressGestureRecognizer::numberOfTouchesRequired>("numberOfTouchesRequired");
});
