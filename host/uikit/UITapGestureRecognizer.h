#pragma once

#include "host/foundation/RunLoop.h"
#include "host/uikit/UIGestureRecognizer.h"

// Recognised when the fingers go up the required number of times, each touch short and nearly still.
class UITapGestureRecognizer : public UIGestureRecognizer {
    TRIVELA_OBJECT(UITapGestureRecognizer, UIGestureRecognizer)
public:
    // A touch held longer than this, or moved further than this, is no tap.
    static constexpr NSTimeInterval maximumTapDuration = 0.75;
    static constexpr CGFloat allowableMovement = 10;
    // The longest pause between the taps of a multiple tap.
    static constexpr NSTimeInterval maximumIntervalBetweenTaps = 0.35;

    NSUInteger numberOfTapsRequired() const { return m_tapsRequired; }
    NSUInteger numberOfTouchesRequired() const { return m_touchesRequired; }
    void setNumberOfTouchesRequired(NSUInteger touches) { m_touchesRequired = touches > 0 ? touches : 1; }

    void touchesBeganWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;
    void touchesMovedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;
    void touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;
    void reset() override;
    bool isWaitingBeyondTouches() const override;

private:
    void failLater(NSTimeInterval delay);
    void cancelTimer();

    NSUInteger m_tapsRequired = 1;
    NSUInteger m_touchesRequired = 1;
    NSUInteger m_tapsSeen = 0;
    CGPoint m_start;
    RunLoop::EventId m_timer = RunLoop::EventId::None;
};
