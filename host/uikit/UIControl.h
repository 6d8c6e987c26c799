/*
 * Declares the event and state bits of controls and the base class that tracks touches and keeps
 * target-action pairs. Events and states are bit masks, so one registration can cover several
 * events and one state can combine several conditions. Subclasses such as UIButton override the
 * flag setters to refresh what they show, while the touch handling calls those setters as the
 * finger moves.
 */
#pragma once

#include "host/uikit/UIView.h"

#include <vector>

enum UIControlEvents : NSUInteger {
    UIControlEventTouchDown = 1 << 0,
    UIControlEventTouchDownRepeat = 1 << 1,
    UIControlEventTouchDragInside = 1 << 2,
    UIControlEventTouchDragOutside = 1 << 3,
    UIControlEventTouchDragEnter = 1 << 4,
    UIControlEventTouchDragExit = 1 << 5,
    UIControlEventTouchUpInside = 1 << 6,
    UIControlEventTouchUpOutside = 1 << 7,
    UIControlEventTouchCancel = 1 << 8,
    UIControlEventValueChanged = 1 << 12,
    UIControlEventEditingDidBegin = 1 << 16,
    UIControlEventEditingChanged = 1 << 17,
    UIControlEventEditingDidEnd = 1 << 18,
    UIControlEventEditingDidEndOnExit = 1 << 19,
    // Covers bits 0 to 11, which takes in every touch event above but not ValueChanged at bit 12
    // or the editing events.
    UIControlEventAllTouchEvents = 0x00000FFF,
    UIControlEventAllEvents = 0xFFFFFFFF,
};

enum UIControlState : NSUInteger {
    // Normal is the absence of the other bits, so test for it with == and not with &.
    UIControlStateNormal = 0,
    UIControlStateHighlighted = 1 << 0,
    UIControlStateDisabled = 1 << 1,
    UIControlStateSelected = 1 << 2,
};

// A view that turns touches into control events and sends each event's actions to their targets, which
// it keeps weakly. A touch counts as inside while it stays within 70 points of the bounds, as in UIKit.
class UIControl : public UIView {
    TRIVELA_OBJECT(UIControl, UIView)
public:
    // The margin applies while a touch moves and when it ends; the start of a touch is taken as
    // inside without a test.
    static constexpr CGFloat touchSlop = 70;

    // The narrower return type lets callers chain on the result without a cast.
    UIControl* initWithFrame(CGRect frame) override {
        UIView::initWithFrame(frame);
        return this;
    }
    void addTargetActionForControlEvents(const id& target, SEL action, NSUInteger events);
    // A nil target removes from every target; an empty action removes every action of the target.
    void removeTargetActionForControlEvents(const id& target, SEL action, NSUInteger events);
    void sendActionsForControlEvents(NSUInteger events);
    // Sends directly, without consulting the registered actions; a nil target or empty action
    // sends nothing.
    void sendActionToForEvent(SEL action, const id& target, Ref<UIEvent> event);

    BOOL isEnabled() const { return m_enabled; }
    // An override must call this base version, because state() reads the flags it stores.
    virtual void setEnabled(BOOL enabled) { m_enabled = enabled; }
    virtual void setSelected(BOOL selected) { m_selected = selected; }
    BOOL isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(BOOL highlighted) { m_highlighted = highlighted; }
    NSUInteger state() const;
    BOOL isTracking() const { return m_tracking; }
    BOOL isTouchInside() const { return m_touchInside; }

    void touchesBeganWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;
    void touchesMovedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;
    void touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;
    void touchesCancelledWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;

private:
    // One target and action with the events it answers to. The mask is never left at zero: adding
    // refuses it and removing erases the entry. An entry whose target has gone stays in the list
    // but is skipped when sending.
    struct Action {
        Weak<NSObject> target;
        SEL action;
        NSUInteger events;
    };

    bool isInsideWithSlop(const UITouchSet& touches) const;
    void sendActionsForEvent(NSUInteger events, const Ref<UIEvent>& event);

    // Actions are sent in the order in which their pairs were first added.
    std::vector<Action> m_actions;
    BOOL m_enabled = YES;
    BOOL m_selected = NO;
    BOOL m_highlighted = NO;
    // YES from an accepted touch down until the touch ends or is cancelled.
    BOOL m_tracking = NO;
    // The last inside result, kept so that the next move can tell an enter or exit from a plain
    // drag.
    BOOL m_touchInside = NO;
};
