#include "host/uikit/UITapGestureRecognizer.h"

#include <cmath>

void UITapGestureRecognizer::touchesBeganWithEvent(const UITouchSet& touches, Ref<UIEvent> event) {
    UIGestureRecognizer::touchesBeganWithEvent(touches, event);
    if (touches.empty() || state() != UIGestureRecognizerStatePossible)
        return;
    m_start = touches.front()->windowLocation();
    failLater(maximumTapDuration);
}

void UITapGestureRecognizer::touchesMovedWithEvent(const UITouchSet& touches, Ref<UIEvent>) {
    if (touches.empty() || state() != UIGestureRecognizerStatePossible)
        return;
    CGPoint p = touches.front()->windowLocation();
    if (std::hypot(p.x - m_start.x, p.y - m_start.y) > allowableMovement)
        setState(UIGestureRecognizerStateFailed);
}

void UITapGestureRecognizer::touchesEndedWithEvent(const UITouchSet&, Ref<UIEvent>) {
    if (state() != UIGestureRecognizerStatePossible)
        return;
    cancelTimer();
    if (++m_tapsSeen >= m_tapsRequired)
        return setState(UIGestureRecognizerStateRecognized);
    failLater(maximumIntervalBetweenTaps);
}

bool UITapGestureRecognizer::isWaitingBeyondTouches() const {
    return m_tapsSeen > 0 && m_tapsSeen < m_tapsRequired;
}

void UITapGestureRecognizer::reset() {
    cancelTimer();
    m_tapsSeen = 0;
}

void UITapGestureRecognizer::failLater(NSTimeInterval delay) {
    cancelTimer();
    Weak<UITapGestureRecognizer> weak(this);
    m_timer = RunLoop::main().scheduleAfter(delay, [weak] {
        Ref<UITapGestureRecognizer> tap = weak.lock();
        if (!tap)
            return;
        tap->m_timer = RunLoop::EventId::None;
        if (tap->state() == UIGestureRecognizerStatePossible)
            tap->setState(UIGestureRecognizerStateFailed);
    });
}

void UITapGestureRecognizer::cancelTimer() {
    RunLoop::main().cancel(m_timer);
    m_timer = RunLoop::EventId::None;
}

TRIVELA_CLASS(UITapGestureRecognizer, [](ClassBuilder<UITapGestureRecognizer>& cls) {
    cls.method<&UITapGestureRecognizer::numberOfTapsRequired>("numberOfTapsRequired");
    cls.method<&UITapGestureRecognizer::numberOfTouchesRequired>("numberOfTouchesRequired");
    cls.method<&UITapGestureRecognizer::setNumberOfTouchesRequired>("setNumberOfTouchesRequired:");
});
