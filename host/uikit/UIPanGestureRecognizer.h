#pragma once

#include "host/uikit/UIGestureRecognizer.h"

class UIView;

// Begins once the touch has moved past a small distance, changes with each move, ends when it goes up.
// The translation is measured from where the touch went down.
class UIPanGestureRecognizer : public UIGestureRecognizer {
    TRIVELA_OBJECT(UIPanGestureRecognizer, UIGestureRecognizer)
public:
    static constexpr CGFloat hysteresis = 10;

    // nil gives the window's coordinates.
    CGPoint translationInView(Ref<UIView> view) const;
    // Points per second, from the latest moves.
    CGPoint velocityInView(Ref<UIView> view) const;

    void touchesBeganWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;
    void touchesMovedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;
    void touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;
    void reset() override;

private:
    CGPoint windowVector(CGPoint vector, const Ref<UIView>& view, bool fromView) const;

    CGPoint m_start;
    CGPoint m_current;
    CGPoint m_velocity;
    NSTimeInterval m_lastTime = 0;
};
