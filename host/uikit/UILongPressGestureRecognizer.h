#pragma once

#include "host/foundation/RunLoop.h"
#include "host/uikit/UIGestureRecognizer.h"

// Begins once the touch has been held for the minimum duration without moving further than the
// allowable movement; then changes as it moves and ends when it goes up.
class UILongPressGestureRecognizer : public UIGestureRecognizer {
    TRIVELA_OBJECT(UILongPressGestureRecognizer, UIGestureRecognizer)
public:
    void setMinimumPressDuration(NSTimeInterval duration) { m_minimumPressDuration = duration; }
    CGFloat allowableMovement() const { return m_allowableMovement; }
    NSUInteger numberOfTouchesRequired() const { return 1; }

    void touchesBeganWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;
    void touchesMovedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;
    void touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;
    void reset() override;

private:
    void cancelTimer();

    NSTimeInterval m_minimumPressDuration = 0.5;
    CGFloat m_allowableMovement = 10;
    CGPoint m_start;
    RunLoop::EventId m_timer = RunLoop::EventId::None;
};
