#pragma once

#include "host/uikit/UIGestureRecognizer.h"

class UIView;

// Begins once the touch has moved past a small distance, changes with each move, ends when it goes up.
// The translation is measured from where the touch went down.
class UIPanGestureRecognizer : public UIGestureRecognizer {
    TRIVELA_OBJECT(UIPanGestureRecognizer, UIGestureRecognizer)
public:
    static constexpr CGFloat hysteresis = 10;

    NSUInteger minimumNumberOfTouches() const { return m_minimumTouches; }
    void setMinimumNumberOfTouches(NSUInteger touches) { m_minimumTouches = touches; }
    NSUInteger maximumNumberOfTouches() const { return m_maximumTouches; }
    void setMaximumNumberOfTouches(NSUInteger touches) { m_maximumTouches = touches; }

    // nil gives the window's coordinates.
    CGPoint translationInView(Ref<UIView> view) const;
    void setTranslationInView(CGPoint translation, Ref<UIView> view);
    // Points per second, from the latest moves.
    CGPoint velocityInView(Ref<UIView> view) const;

    void touchesBeganWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;
    void touchesMovedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;
    void touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;
    void reset() override;

protected:
    // A subclass may keep a pan from beginning in some direction (a scroll view's direction lock).
    virtual bool canBeginWithTranslation(CGPoint) const { return true; }

private:
    CGPoint windowVector(CGPoint vector, const Ref<UIView>& view, bool fromView) const;

    NSUInteger m_minimumTouches = 1;
    NSUInteger m_maximumTouches = NSUInteger(-1);
    CGPoint m_start;
    CGPoint m_current;
    CGPoint m_velocity;
    NSTimeInterval m_lastTime = 0;
};
