#pragma once

#include "host/uikit/UITouch.h"

#include <optional>
#include <vector>

class UIView;

enum UIGestureRecognizerState : NSInteger {
    UIGestureRecognizerStatePossible = 0,
    UIGestureRecognizerStateBegan = 1,
    UIGestureRecognizerStateChanged = 2,
    UIGestureRecognizerStateEnded = 3,
    UIGestureRecognizerStateCancelled = 4,
    UIGestureRecognizerStateFailed = 5,
    UIGestureRecognizerStateRecognized = UIGestureRecognizerStateEnded,
};

// A recogniser of one gesture on a view. Targets are kept weakly. Subclasses read the touches and move
// the state; whether a wanted recognition happens (delegate, failure requirements, other recognisers)
// is decided by the gesture environment, which then sends the actions.
class UIGestureRecognizer : public NSObject {
    TRIVELA_OBJECT(UIGestureRecognizer, NSObject)
public:
    struct TargetAction {
        Weak<NSObject> target;
        SEL action;
    };

    UIGestureRecognizer* initWithTargetAction(const id& target, SEL action);
    UIGestureRecognizer* init() { return this; }
    void addTargetAction(const id& target, SEL action);
    // A nil target removes the action from every target; an empty action removes every action of the target.
    void removeTargetAction(const id& target, SEL action);
    const std::vector<TargetAction>& targetActions() const { return m_targetActions; }

    Ref<UIView> view() const;
    NSInteger state() const { return m_state; }
    // For subclasses: the gesture's progress. Began and Recognized are asked of the environment first.
    void setState(NSInteger state);
    BOOL isEnabled() const { return m_enabled; }
    // Disabling a recogniser in the middle of its gesture cancels it.
    void setEnabled(BOOL enabled);
    id delegate() const { return m_delegate.lock(); }
    void setDelegate(const id& delegate) { m_delegate = delegate.get(); }
    BOOL cancelsTouchesInView() const { return m_cancelsTouchesInView; }
    void setCancelsTouchesInView(BOOL cancels) { m_cancelsTouchesInView = cancels; }

    // This recogniser recognises only once the other has failed.
    void requireGestureRecognizerToFail(Ref<UIGestureRecognizer> other);
    std::vector<Ref<UIGestureRecognizer>> failureRequirements() const;

    // The centroid of the gesture's touches; nil gives the window's coordinates.
    CGPoint locationInView(Ref<UIView> view) const;
    NSUInteger numberOfTouches() const { return m_touches.size(); }
    const UITouchSet& touches() const { return m_touches; }

    // Touches as the recogniser sees them; subclasses call these first.
    virtual void touchesBeganWithEvent(const UITouchSet& touches, Ref<UIEvent> event);
    virtual void touchesMovedWithEvent(const UITouchSet& touches, Ref<UIEvent> event);
    virtual void touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event);
    virtual void touchesCancelledWithEvent(const UITouchSet& touches, Ref<UIEvent> event);
    // Back to Possible, once a gesture is over.
    virtual void reset();
    // A recogniser still deciding after every touch went up (a tap waiting for the next tap) says so.
    virtual bool isWaitingBeyondTouches() const { return false; }

    // Only the gesture environment moves a recogniser's state behind its back, and only a view attaches it.
    class EnvironmentKey {
        friend class UIGestureEnvironment;
        EnvironmentKey() = default;
    };
    class ViewKey {
        friend class UIView;
        ViewKey() = default;
    };
    void attachToView(UIView* view, ViewKey);
    std::optional<NSInteger> pendingState() const { return m_pendingState; }
    void setPendingState(std::optional<NSInteger> state, EnvironmentKey) { m_pendingState = state; }
    bool endedWhilePending() const { return m_endedWhilePending; }
    // Moves the state without asking anyone, and sends the actions when the state calls for them.
    void commitState(NSInteger state, EnvironmentKey) { commitState(state); }
    void resetForNextGesture(EnvironmentKey);
    bool isActive() const;
    bool isFinished() const;

private:
    void commitState(NSInteger state);
    void sendActions();

    std::vector<TargetAction> m_targetActions;
    Weak<UIView> m_view;
    NSInteger m_state = UIGestureRecognizerStatePossible;
    std::optional<NSInteger> m_pendingState;
    bool m_endedWhilePending = false;
    BOOL m_enabled = YES;
    Weak<NSObject> m_delegate;
    BOOL m_cancelsTouchesInView = YES;
    std::vector<Weak<UIGestureRecognizer>> m_failureRequirements;
    UITouchSet m_touches;
};
