/*
 * Holds a recogniser's state, targets and touches, and routes its wishes to the gesture
 * environment. A subclass calls setState(); leaving Possible for Began or Ended goes through
 * requestState(), and the environment answers through commitState(), which sends the actions.
 * Later changes are committed directly. Views, delegates, targets and required recognisers are
 * held weakly, so each is locked at use and may be gone.
 */
#include "host/uikit/UIGestureRecognizer.h"

#include "host/uikit/UIGestureEnvironment.h"
#include "host/uikit/UIView.h"
#include "host/uikit/UIWindow.h"

#include <algorithm>

UIGestureRecognizer* UIGestureRecognizer::initWithTargetAction(const id& target, SEL action) {
    addTargetAction(target, action);
    return this;
}

void UIGestureRecognizer::addTargetAction(const id& target, SEL action) {
    // Nil targets and empty actions are ignored, and so is a pair already present, so an action is
    // not sent twice for one state.
    if (!target || !action)
        return;
    for (const TargetAction& pair : m_targetActions)
        if (pair.target.get() == target.get() && pair.action == action)
            return;
    m_targetActions.push_back({target.get(), action});
}

// Either argument left out matches everything, so leaving out both clears the list.
void UIGestureRecognizer::removeTargetAction(const id& target, SEL action) {
    std::erase_if(m_targetActions, [&](const TargetAction& pair) {
        bool targetMatches = !target || pair.target.get() == target.get();
        bool actionMatches = !action || pair.action == action;
        return targetMatches && actionMatches;
    });
}

void UIGestureRecognizer::attachToView(UIView* view, ViewKey) {
    m_view = view;
}

Ref<UIView> UIGestureRecognizer::view() const {
    return m_view.lock();
}

void UIGestureRecognizer::setState(NSInteger state) {
    // Ended straight from Possible is a one-step gesture such as a tap, and needs permission just
    // as Began does.
    bool recognising =
        state == UIGestureRecognizerStateBegan ||
        (state == UIGestureRecognizerStateEnded && m_state == UIGestureRecognizerStatePossible);
    // Began is still waiting on another recogniser. The end is only noted, and the environment
    // plays Began and Ended in turn if it lets the gesture through.
    if (state == UIGestureRecognizerStateEnded && m_pendingState == UIGestureRecognizerStateBegan) {
        m_endedWhilePending = true;
        return;
    }
    if (recognising && m_state == UIGestureRecognizerStatePossible)
        return UIGestureEnvironment::shared().requestState(*this, state);
    // Changed or Cancelled without a Began is dropped, so a parked drag that keeps moving sends
    // nothing.
    if (m_state == UIGestureRecognizerStatePossible && state != UIGestureRecognizerStateFailed &&
        state != UIGestureRecognizerStatePossible)
        return;
    commitState(state);
    // Others may be waiting for this failure and can now go ahead.
    if (state == UIGestureRecognizerStateFailed)
        UIGestureEnvironment::shared().recognizerFailed(*this);
}

void UIGestureRecognizer::commitState(NSInteger state) {
    NSInteger old = m_state;
    // Set before the actions go out, so targets read the new state.
    m_state = state;
    // Failure is silent, and it withdraws a parked request so that it cannot be granted later.
    if (state == UIGestureRecognizerStateFailed) {
        m_pendingState = std::nullopt;
        return;
    }
    // Targets hear of a cancel only if they heard of the gesture: Began to Cancelled sends
    // actions, Possible to Cancelled does not.
    bool cancelledWhileActive =
        state == UIGestureRecognizerStateCancelled &&
        (old == UIGestureRecognizerStateBegan || old == UIGestureRecognizerStateChanged);
    if (state == UIGestureRecognizerStateBegan || state == UIGestureRecognizerStateChanged ||
        state == UIGestureRecognizerStateEnded || cancelledWhileActive)
        sendActions();
}

void UIGestureRecognizer::sendActions() {
    // An action may release the last other reference to this recogniser, or edit its targets,
    // hence this reference and the copy of the list.
    Ref<UIGestureRecognizer> keep(this);
    for (const TargetAction& pair : std::vector<TargetAction>(m_targetActions))
        if (id target = pair.target.lock())
            sendAction(target, pair.action, id(this));
}

void UIGestureRecognizer::setEnabled(BOOL enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        return;
    // An active gesture ends with a Cancelled action. One still undecided in the current gesture
    // fails silently, which frees those waiting on it. Outside a gesture, a Possible recogniser
    // keeps its state.
    if (isActive())
        setState(UIGestureRecognizerStateCancelled);
    else if (m_state == UIGestureRecognizerStatePossible && UIGestureEnvironment::shared().contains(this))
        setState(UIGestureRecognizerStateFailed);
}

void UIGestureRecognizer::requireGestureRecognizerToFail(Ref<UIGestureRecognizer> other) {
    if (!other || other.get() == this)
        return;
    // Kept weakly, so two recognisers that name each other do not keep each other alive.
    m_failureRequirements.emplace_back(other.get());
}

std::vector<Ref<UIGestureRecognizer>> UIGestureRecognizer::failureRequirements() const {
    std::vector<Ref<UIGestureRecognizer>> out;
    // A requirement that was destroyed drops out and no longer holds this recogniser back.
    for (const Weak<UIGestureRecognizer>& weak : m_failureRequirements)
        if (Ref<UIGestureRecognizer> required = weak.lock())
            out.push_back(required);
    return out;
}

CGPoint UIGestureRecognizer::locationInView(Ref<UIView> view) const {
    // Also keeps the average below from dividing by zero.
    if (m_touches.empty())
        return CGPointZero;
    CGPoint sum = CGPointZero;
    for (const Ref<UITouch>& touch : m_touches) {
        CGPoint p = touch->locationInView(view);
        sum.x += p.x;
        sum.y += p.y;
    }
    auto count = CGFloat(m_touches.size());
    // Touches at (10, 20) and (30, 40) give (20, 30).
    return CGPointMake(sum.x / count, sum.y / count);
}

// Touches are gathered without duplicates and stay after they go up, until resetForNextGesture(),
// so actions sent at the end can still read a location.
void UIGestureRecognizer::touchesBeganWithEvent(const UITouchSet& touches, Ref<UIEvent>) {
    for (const Ref<UITouch>& touch : touches)
        if (std::find(m_touches.begin(), m_touches.end(), touch) == m_touches.end())
            m_touches.push_back(touch);
}

void UIGestureRecognizer::touchesMovedWithEvent(const UITouchSet&, Ref<UIEvent>) {}

void UIGestureRecognizer::touchesEndedWithEvent(const UITouchSet&, Ref<UIEvent>) {}

// Both branches use setState(), so a failure here also reaches the environment. A finished
// recogniser keeps its result.
void UIGestureRecognizer::touchesCancelledWithEvent(const UITouchSet&, Ref<UIEvent>) {
    if (isActive())
        setState(UIGestureRecognizerStateCancelled);
    else if (m_state == UIGestureRecognizerStatePossible)
        setState(UIGestureRecognizerStateFailed);
}

void UIGestureRecognizer::reset() {}

// Sets the state directly, so no action is sent. reset() comes last, when the base fields are
// already cleared for an override.
void UIGestureRecognizer::resetForNextGesture(EnvironmentKey) {
    m_state = UIGestureRecognizerStatePossible;
    m_pendingState = std::nullopt;
    m_endedWhilePending = false;
    m_touches.clear();
    reset();
}

bool UIGestureRecognizer::isActive() const {
    return m_state == UIGestureRecognizerStateBegan || m_state == UIGestureRecognizerStateChanged;
}

// Possible is neither active nor finished, even while a request is parked.
bool UIGestureRecognizer::isFinished() const {
    return m_state == UIGestureRecognizerStateEnded || m_state == UIGestureRecognizerStateCancelled ||
           m_state == UIGestureRecognizerStateFailed;
}

TRIVELA_CLASS(UIGestureRecognizer, [](ClassBuilder<UIGestureRecognizer>& cls) {
    cls.method<&UIGestureRecognizer::initWithTargetAction>("initWithTarget:action:");
    cls.method<&UIGestureRecognizer::init>("init");
    cls.method<&UIGestureRecognizer::addTargetAction>("addTarget:action:");
    cls.method<&UIGestureRecognizer::removeTargetAction>("removeTarget:action:");
    cls.method<&UIGestureRecognizer::view>("view");
    cls.method<&UIGestureRecognizer::state>("state");
    // Callers by selector get the version that asks the environment; commitState is not
    // registered.
    cls.method<&UIGestureRecognizer::setState>("setState:");
    cls.method<&UIGestureRecognizer::isEnabled>("isEnabled");
    cls.method<&UIGestureRecognizer::setEnabled>("setEnabled:");
    cls.method<&UIGestureRecognizer::delegate>("delegate");
    cls.method<&UIGestureRecognizer::setDelegate>("setDelegate:");
    cls.method<&UIGestureRecognizer::cancelsTouchesInView>("cancelsTouchesInView");
    cls.method<&UIGestureRecognizer::setCancelsTouchesInView>("setCancelsTouchesInView:");
    cls.method<&UIGestureRecognizer::requireGestureRecognizerToFail>("requireGestureRecognizerToFail:");
    cls.method<&UIGestureRecognizer::locationInView>("locationInView:");
    cls.method<&UIGestureRecognizer::numberOfTouches>("numberOfTouches");
    cls.method<&UIGestureRecognizer::touchesBeganWithEvent>("touchesBegan:withEvent:");
    cls.method<&UIGestureRecognizer::touchesMovedWithEvent>("touchesMoved:withEvent:");
    cls.method<&UIGestureRecognizer::touchesEndedWithEvent>("touchesEnded:withEvent:");
    cls.method<&UIGestureRecognizer::touchesCancelledWithEvent>("touchesCancelled:withEvent:");
    cls.method<&UIGestureRecognizer::reset>("reset");
});
