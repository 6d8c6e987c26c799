/*
 * Follows a touch through its life and turns it into control events, then sends the actions
 * registered for those events. The touch handlers keep two flags, tracking and inside, that carry
 * what one call learned to the next. They update the flags and the highlight before sending, so an
 * action sees the control's new state. Sending goes through the registered list to each live
 * target, and the number of arguments the selector takes decides what is passed.
 */
#include "host/uikit/UIControl.h"

#include <algorithm>

void UIControl::addTargetActionForControlEvents(const id& target, SEL action, NSUInteger events) {
    if (!action || events == 0)
        return;
    for (Action& existing : m_actions)
        if (existing.target.get() == target.get() && existing.action == action) {
            // The same target and action share one entry: adding TouchDown (1) and then
            // TouchUpInside (64) leaves one entry with 65, in its first place in the order.
            existing.events |= events;
            return;
        }
    m_actions.push_back({target.get(), action, events});
}

// Clears the given bits from the matching entries and then drops those left with none. Removing
// TouchDown from an entry with 65 leaves 64, so it stays.
void UIControl::removeTargetActionForControlEvents(const id& target, SEL action, NSUInteger events) {
    for (Action& existing : m_actions)
        if ((!target || existing.target.get() == target.get()) && (!action || existing.action == action))
            existing.events &= ~events;
    std::erase_if(m_actions, [](const Action& a) { return a.events == 0; });
}

void UIControl::sendActionsForControlEvents(NSUInteger events) {
    sendActionsForEvent(events, nullptr);
}

void UIControl::sendActionsForEvent(NSUInteger events, const Ref<UIEvent>& event) {
    // An action may release the last other reference to this control; this one keeps it alive
    // until the loop ends.
    Ref<UIControl> keep(this);
    // The loop runs over a copy because an action may add or remove targets, which would
    // invalidate iterators into m_actions. An action removed during the loop is therefore still
    // sent this time. An entry is sent once even when several of its bits match.
    for (const Action& action : std::vector<Action>(m_actions))
        if (action.events & events)
            if (id target = action.target.lock())
                sendActionToForEvent(action.action, target, event);
}

// An action takes nothing, the sender, or the sender and the event, by its number of colons.
void UIControl::sendActionToForEvent(SEL action, const id& target, Ref<UIEvent> event) {
    if (!target || !action)
        return;
    if (action.argumentCount() >= 2)
        return send<void>(target, action, id(this), id(event));
    sendAction(target, action, id(this));
}

// The flags combine, so a highlighted and selected control is 1 | 4 = 5; with none set the state
// is normal, 0.
NSUInteger UIControl::state() const {
    NSUInteger s = UIControlStateNormal;
    if (m_highlighted)
        s |= UIControlStateHighlighted;
    if (!m_enabled)
        s |= UIControlStateDisabled;
    if (m_selected)
        s |= UIControlStateSelected;
    return s;
}

bool UIControl::isInsideWithSlop(const UITouchSet& touches) const {
    if (touches.empty())
        return false;
    CGPoint p = touches.front()->locationInView(Ref<UIView>(const_cast<UIControl*>(this)));
    // Negative insets grow the rectangle: bounds of 100 by 44 at the origin accept points from
    // (-70, -70) across 240 by 184. Only the first touch is tested.
    return CGRectContainsPoint(CGRectInset(bounds(), -touchSlop, -touchSlop), p);
}

void UIControl::touchesBeganWithEvent(const UITouchSet& touches, Ref<UIEvent> event) {
    // A disabled control hands the touch to UIView and does not start tracking, so the handlers
    // below ignore the rest of that touch.
    if (!m_enabled)
        return UIView::touchesBeganWithEvent(touches, event);
    m_tracking = YES;
    m_touchInside = YES;
    setHighlighted(YES);
    NSUInteger events = UIControlEventTouchDown;
    if (!touches.empty() && touches.front()->tapCount() > 1)
        events |= UIControlEventTouchDownRepeat;
    sendActionsForEvent(events, event);
}

void UIControl::touchesMovedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) {
    if (!m_tracking)
        return;
    bool inside = isInsideWithSlop(touches);
    NSUInteger events = inside ? UIControlEventTouchDragInside : UIControlEventTouchDragOutside;
    // This compares with the previous position, so it must come before m_touchInside is
    // overwritten. Leaving the area sends DragOutside and DragExit together, 8 | 32 = 40.
    if (inside != bool(m_touchInside))
        events |= inside ? UIControlEventTouchDragEnter : UIControlEventTouchDragExit;
    m_touchInside = inside;
    setHighlighted(inside);
    sendActionsForEvent(events, event);
}

void UIControl::touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) {
    // The test is for tracking, not for enabled, so a control disabled in mid-touch still finishes
    // that touch.
    if (!m_tracking)
        return;
    bool inside = isInsideWithSlop(touches);
    m_tracking = NO;
    m_touchInside = NO;
    setHighlighted(NO);
    sendActionsForEvent(inside ? UIControlEventTouchUpInside : UIControlEventTouchUpOutside, event);
}

// A cancelled touch sends its one event wherever the finger was, so the touches are not looked at.
void UIControl::touchesCancelledWithEvent(const UITouchSet&, Ref<UIEvent> event) {
    if (!m_tracking)
        return;
    m_tracking = NO;
    m_touchInside = NO;
    setHighlighted(NO);
    sendActionsForEvent(UIControlEventTouchCancel, event);
}

// Setters that are virtual reach a subclass's override when called through these bindings.
TRIVELA_CLASS(UIControl, [](ClassBuilder<UIControl>& cls) {
    cls.method<&UIControl::addTargetActionForControlEvents>("addTarget:action:forControlEvents:");
    cls.method<&UIControl::removeTargetActionForControlEvents>("removeTarget:action:forControlEvents:");
    cls.method<&UIControl::sendActionsForControlEvents>("sendActionsForControlEvents:");
    cls.method<&UIControl::sendActionToForEvent>("sendAction:to:forEvent:");
    cls.method<&UIControl::isEnabled>("isEnabled");
    cls.method<&UIControl::setEnabled>("setEnabled:");
    cls.method<&UIControl::setSelected>("setSelected:");
    cls.method<&UIControl::isHighlighted>("isHighlighted");
    cls.method<&UIControl::setHighlighted>("setHighlighted:");
    cls.method<&UIControl::state>("state");
    cls.method<&UIControl::isTracking>("isTracking");
    cls.method<&UIControl::isTouchInside>("isTouchInside");
});
