#pragma once

#include "host/uikit/UIGestureRecognizer.h"

enum UISwipeGestureRecognizerDirection : NSUInteger {
    UISwipeGestureRecognizerDirectionRight = 1 << 0,
    UISwipeGestureRecognizerDirectionLeft = 1 << 1,
    UISwipeGestureRecognizerDirectionUp = 1 << 2,
    UISwipeGestureRecognizerDirectionDown = 1 << 3,
};

// Recognised when the touch travels far enough, fast enough, and straight enough in one of its
// directions.
class UISwipeGestureRecognizer : public UIGestureRecognizer {
    TRIVELA_OBJECT(UISwipeGestureRecognizer, UIGestureRecognizer)
public:
    static constexpr CGFloat minimumDistance = 50;
    static constexpr NSTimeInterval maximumDuration = 0.5;

    NSUInteger direction() const { return m_direction; }
    void setDirection(NSUInteger direction) { m_direction = direction; }
    NSUInteger numberOfTouchesRequired() const { return m_touchesRequired; }
    void setNumberOfTouchesRequired(NSUInteger touches) { m_touchesRequired = touches; }

    void touchesBeganWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;
    void touchesMovedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;
    void touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;

private:
    bool matchesDirection(CGPoint moved) const;

    NSUInteger m_direction = UISwipeGestureRecognizerDirectionRight;
    NSUInteger m_touchesRequired = 1;
    CGPoint m_start;
    NSTimeInterval m_startTime = 0;
};
