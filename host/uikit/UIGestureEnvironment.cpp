/*
 * Arbitrates between the recognisers of a gesture through one shared list. A request enters at
 * requestState(), which fails it, parks it as a pending state on the recogniser, or commits it. A
 * commit or failure can settle what others were waiting for, so both lead to releaseWaiters(),
 * which asks again for those now free. The list is emptied only when touches are over and nobody
 * is still deciding, so a gesture can outlive its touches.
 */
#include "host/uikit/UIGestureEnvironment.h"

#include "host/runtime/NeverDestroyed.h"
#include "host/uikit/UIControl.h"
#include "host/uikit/UITapGestureRecognizer.h"
#include "host/uikit/UIView.h"

#include <algorithm>

namespace {

// Began, Changed and Ended count as recognised; a cancelled recogniser no longer blocks others.
bool hasRecognized(const UIGestureRecognizer& recognizer) {
    return recognizer.isActive() || recognizer.state() == UIGestureRecognizerStateEnded;
}

} // namespace

UIGestureEnvironment& UIGestureEnvironment::shared() {
    static NeverDestroyed<UIGestureEnvironment> environment;
    return environment;
}

void UIGestureEnvironment::add(const std::vector<Ref<UIGestureRecognizer>>& recognizers) {
    for (const Ref<UIGestureRecognizer>& recognizer : recognizers)
        if (!contains(recognizer.get()))
            m_recognizers.push_back(recognizer);
}

bool UIGestureEnvironment::contains(const UIGestureRecognizer* recognizer) const {
    return std::any_of(m_recognizers.begin(), m_recognizers.end(),
                       [&](const Ref<UIGestureRecognizer>& r) { return r.get() == recognizer; });
}

bool UIGestureEnvironment::canRecognizeSimultaneously(UIGestureRecognizer& a, UIGestureRecognizer& b) {
    SEL ask = "gestureRecognizer:shouldRecognizeSimultaneouslyWithGestureRecognizer:";
    id first = a.delegate();
    // One yes is enough. Each delegate is asked with its own recogniser first, and one without the
    // method counts as a no.
    if (first && first->respondsToSelector(ask) && send<BOOL>(first, ask, id(&a), id(&b)))
        return true;
    id second = b.delegate();
    return second && second->respondsToSelector(ask) && send<BOOL>(second, ask, id(&b), id(&a));
}

// A control's own tap comes before a single tap recogniser of a view around it, as in UIKit since iOS 6.
bool UIGestureEnvironment::controlTakesTap(UIGestureRecognizer& recognizer) {
    auto* tap = cast<UITapGestureRecognizer>(&recognizer);
    if (!tap || tap->numberOfTapsRequired() != 1 || tap->touches().empty())
        return false;
    Ref<UIView> touched = tap->touches().front()->view();
    auto* control = cast<UIControl>(touched.get());
    // Applies only when the control itself is the touched view. A recogniser attached to that
    // control is not held back, nor is one around a disabled control.
    return control && control->isEnabled() && touched != recognizer.view();
}

// The control, the delegate and the view can each refuse, in that order. A missing delegate,
// delegate method or view counts as consent.
bool UIGestureEnvironment::shouldBegin(UIGestureRecognizer& recognizer) const {
    if (controlTakesTap(recognizer))
        return false;
    id delegate = recognizer.delegate();
    if (delegate && delegate->respondsToSelector("gestureRecognizerShouldBegin:") &&
        !send<BOOL>(delegate, "gestureRecognizerShouldBegin:", id(&recognizer)))
        return false;
    Ref<UIView> view = recognizer.view();
    return !view || send<BOOL>(id(view), "gestureRecognizerShouldBegin:", id(&recognizer));
}

void UIGestureEnvironment::requestState(UIGestureRecognizer& recognizer, NSInteger state) {
    // Holds the recogniser while delegates and actions run, since they may drop other references
    // to it.
    Ref<UIGestureRecognizer> keep(&recognizer);
    // Outside the current gesture there is nobody to compete with or wait for.
    if (!contains(&recognizer))
        return commit(recognizer, state);
    for (const Ref<UIGestureRecognizer>& other : m_recognizers) {
        if (other.get() == &recognizer || !hasRecognized(*other))
            continue;
        if (!canRecognizeSimultaneously(recognizer, *other))
            return fail(recognizer);
    }
    for (const Ref<UIGestureRecognizer>& required : recognizer.failureRequirements()) {
        // A requirement that takes no part in this gesture cannot fail in it, so it does not
        // block.
        if (!contains(required.get()) || required->state() == UIGestureRecognizerStateFailed)
            continue;
        if (hasRecognized(*required))
            return fail(recognizer);
        // The requirement is still undecided. If a single tap requires a double tap to fail, its
        // Ended (3) is parked here while its state stays Possible; once the double tap fails,
        // releaseWaiters() asks for 3 again. shouldBegin() is put off until then.
        recognizer.setPendingState(state, {});
        return;
    }
    if (!shouldBegin(recognizer))
        return fail(recognizer);
    commit(recognizer, state);
}

void UIGestureEnvironment::fail(UIGestureRecognizer& recognizer) {
    recognizer.commitState(UIGestureRecognizerStateFailed, {});
    recognizerFailed(recognizer);
}

void UIGestureEnvironment::commit(UIGestureRecognizer& recognizer, NSInteger state) {
    bool endAfterwards = recognizer.endedWhilePending() && state == UIGestureRecognizerStateBegan;
    // Cleared before the actions run: while Began is pending, setState() only notes an Ended
    // instead of carrying it out.
    recognizer.setPendingState(std::nullopt, {});
    recognizer.commitState(state, {});
    for (const Ref<UIGestureRecognizer>& other : std::vector<Ref<UIGestureRecognizer>>(m_recognizers)) {
        if (other.get() == &recognizer || other->state() != UIGestureRecognizerStatePossible)
            continue;
        if (!canRecognizeSimultaneously(recognizer, *other)) {
            // Failed directly and not through fail(), so waiters are released once, below, when
            // the whole list is settled.
            other->commitState(UIGestureRecognizerStateFailed, {});
            continue;
        }
        // A recogniser waiting for this one to fail fails now that it recognised.
        auto requirements = other->failureRequirements();
        if (std::any_of(requirements.begin(), requirements.end(),
                        [&](const Ref<UIGestureRecognizer>& r) { return r.get() == &recognizer; }))
            other->commitState(UIGestureRecognizerStateFailed, {});
    }
    if (recognizer.cancelsTouchesInView() && m_cancelTouches)
        m_cancelTouches();
    // The gesture ended while its Began was parked, so targets now get both actions, Began and
    // then Ended.
    if (endAfterwards)
        recognizer.commitState(UIGestureRecognizerStateEnded, {});
    releaseWaiters();
    // With a finger still down the list must stay whole, so that those taking part keep competing;
    // touchesFinished() resets them later.
    if (!m_touchesActive)
        resetFinished();
}

void UIGestureEnvironment::recognizerFailed(UIGestureRecognizer&) {
    releaseWaiters();
    if (!m_touchesActive)
        resetFinished();
}

// Recognisers waiting for others to fail go ahead once every one of them failed.
void UIGestureEnvironment::releaseWaiters() {
    for (const Ref<UIGestureRecognizer>& waiter : std::vector<Ref<UIGestureRecognizer>>(m_recognizers)) {
        std::optional<NSInteger> pending = waiter->pendingState();
        if (!pending || waiter->state() != UIGestureRecognizerStatePossible)
            continue;
        auto requirements = waiter->failureRequirements();
        bool allFailed =
            std::all_of(requirements.begin(), requirements.end(), [&](const Ref<UIGestureRecognizer>& r) {
                return !contains(r.get()) || r->state() == UIGestureRecognizerStateFailed;
            });
        if (!allFailed)
            continue;
        // Cleared before asking again, or a nested pass would find the same waiter still pending.
        waiter->setPendingState(std::nullopt, {});
        requestState(*waiter, *pending);
        // The request may have changed states and the list, so the copy is stale and the scan
        // starts over. Each pass uses up one pending request.
        return releaseWaiters();
    }
}

void UIGestureEnvironment::touchesFinished() {
    // Switched off first, so a recogniser released or failing from here on can reset the gesture
    // itself.
    m_touchesActive = false;
    for (const Ref<UIGestureRecognizer>& recognizer : std::vector<Ref<UIGestureRecognizer>>(m_recognizers)) {
        // A parked request or a wait for a further tap may still succeed after the up. Others
        // still Possible have missed their chance and fail, which may release a waiter.
        bool deciding = recognizer->state() == UIGestureRecognizerStatePossible &&
                        (recognizer->pendingState() || recognizer->isWaitingBeyondTouches());
        if (recognizer->state() == UIGestureRecognizerStatePossible && !deciding) {
            recognizer->commitState(UIGestureRecognizerStateFailed, {});
            releaseWaiters();
        }
    }
    resetFinished();
}

// A recogniser that ended, failed or was cancelled goes back to Possible and leaves the gesture, unless
// others still wait on it.
void UIGestureEnvironment::resetFinished() {
    bool anyDeciding =
        std::any_of(m_recognizers.begin(), m_recognizers.end(), [](const Ref<UIGestureRecognizer>& r) {
            return !r->isFinished() && (r->pendingState() || r->isWaitingBeyondTouches() || r->isActive());
        });
    // All or nothing: one undecided recogniser keeps the finished ones too, because their states
    // still decide its outcome.
    if (anyDeciding)
        return;
    // The list is emptied before the resets, so a reset() override already finds the gesture gone.
    std::vector<Ref<UIGestureRecognizer>> finished = std::move(m_recognizers);
    m_recognizers.clear();
    for (const Ref<UIGestureRecognizer>& recognizer : finished)
        recognizer->resetForNextGesture({});
}
