/*
 * Runs UIView animation blocks and turns the property changes made inside them into layer
 * animations. While a block runs, its group sits on a shared stack; the top group is the one
 * current() hands out, and record() adds a CABasicAnimation to the layer with that group as
 * delegate. The stop callbacks count the recorded animations down, and the completion runs once
 * the block has closed and the count is zero.
 */
#include "host/uikit/UIViewAnimationGroup.h"

#include "host/quartzcore/CABasicAnimation.h"
#include "host/runtime/NeverDestroyed.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// Recording needs all three to agree: a group in open, enabled true and suspended at 0. The
// innermost block is at the back of open.
struct BlockState {
    std::vector<Ref<UIViewAnimationGroup>> open;
    bool enabled = true;
    int suspended = 0; // nested performWithoutAnimation blocks
};

BlockState& state() {
    static NeverDestroyed<BlockState> s;
    return s;
}

const std::string& curveName(NSUInteger curve) {
    switch (curve) {
    case 1:
        return kCAMediaTimingFunctionEaseIn;
    case 2:
        return kCAMediaTimingFunctionEaseOut;
    case 3:
        return kCAMediaTimingFunctionLinear;
    default:
        return kCAMediaTimingFunctionEaseInEaseOut;
    }
}

// The named function of a block's curve, looked up once per curve: every animated change needs it.
const Ref<CAMediaTimingFunction>& curveFunction(NSUInteger options) {
    static NeverDestroyed<std::array<Ref<CAMediaTimingFunction>, 4>> functions;
    const NSUInteger curve = (options >> 16) & 0xF;
    Ref<CAMediaTimingFunction>& function = functions.get()[curve < 4 ? curve : 0];
    if (!function)
        function = CAMediaTimingFunction::functionWithName(curveName(curve));
    return function;
}

} // namespace

void UIViewAnimationGroup::run(NSTimeInterval duration, NSTimeInterval delay, NSUInteger options,
                               const UIViewAnimations& animations, UIViewCompletion completion) {
    Ref<UIViewAnimationGroup> group = alloc<UIViewAnimationGroup>();
    group->m_duration = duration;
    group->m_delay = std::max(0.0, delay);
    group->m_options = options;
    group->m_completion = std::move(completion);
    // Decided once, before the block runs, so that push and pop stay paired even if the block
    // calls setEnabled.
    bool animated = duration > 0 && state().enabled && state().suspended == 0;
    if (animated)
        state().open.push_back(group);
    if (animations)
        animations();
    if (animated)
        state().open.pop_back();
    group->close();
}

void UIViewAnimationGroup::runWithoutAnimation(const UIViewAnimations& actions) {
    // A count, not a flag: with two nested calls it goes 0, 1, 2, 1, 0, and recording stays off
    // until the outer one ends.
    ++state().suspended;
    if (actions)
        actions();
    --state().suspended;
}

void UIViewAnimationGroup::setEnabled(bool enabled) {
    state().enabled = enabled;
}

bool UIViewAnimationGroup::isEnabled() {
    return state().enabled;
}

UIViewAnimationGroup* UIViewAnimationGroup::current() {
    if (state().open.empty() || state().suspended > 0 || !state().enabled)
        return nullptr;
    return state().open.back().get();
}

void UIViewAnimationGroup::endViewAnimation(CALayer& layer, const std::string& keyPath) {
    Ref<CAAnimation> running = layer.animationForKey(keyPath);
    if (running && cast<UIViewAnimationGroup>(running->delegate().get()))
        layer.removeAnimationForKey(keyPath);
}

// An animation still attached to the layer but past its end time no longer blocks. One that is
// waiting out its delay does, because only the end is compared.
bool UIViewAnimationGroup::blocksInteraction(const CALayer& layer) {
    if (!layer.hasAnimations())
        return false;
    double now = CACurrentMediaTime();
    for (const std::string& key : layer.animationKeys()) {
        Ref<CAAnimation> running = layer.animationForKey(key);
        auto* group = cast<UIViewAnimationGroup>(running->delegate().get());
        if (group && !(group->m_options & UIViewAnimationOptionAllowUserInteraction) &&
            now < running->endTime())
            return true;
    }
    return false;
}

void UIViewAnimationGroup::record(CALayer& layer, const std::string& keyPath, const CAValue& from,
                                  const CAValue& to) {
    Ref<CABasicAnimation> animation = CABasicAnimation::withKeyPath(keyPath);
    animation->setFromValue(from);
    animation->setToValue(to);
    animation->setDuration(m_duration);
    animation->setTimingFunction(curveFunction(m_options));
    if (m_delay > 0) {
        animation->setBeginTime(CACurrentMediaTime() + m_delay);
        // Shows the from value during the delay; without it the layer would show its own value
        // until the animation begins.
        animation->setFillMode(kCAFillModeBackwards);
    }
    if (m_options & UIViewAnimationOptionRepeat)
        animation->setRepeatCount(HUGE_VALF);
    if (m_options & UIViewAnimationOptionAutoreverse)
        animation->setAutoreverses(YES);
    animation->setDelegate(id(this));
    // Setting one property twice in a block replaces its animation without interrupting the block.
    Ref<CAAnimation> previous = layer.animationForKey(keyPath);
    // The old animation must be listed before addAnimationForKey replaces it, so that its stop is
    // recognised. Setting alpha twice takes m_pending 1, 0, 1: the first stop is swallowed and the
    // second brings it to 0.
    if (previous && previous->delegate().get() == this) {
        m_superseded.push_back(previous.get());
        --m_pending;
    }
    ++m_pending;
    // Handed over as the only reference, the animation runs without a copy.
    Ref<CAAnimation> handedOver = std::exchange(animation, nullptr);
    layer.addAnimationForKey(std::move(handedOver), keyPath);
}

// Superseded animations are matched by address and change neither the count nor the result. For
// the others one unfinished stop is enough to make the whole block report NO.
void UIViewAnimationGroup::animationDidStopFinished(Ref<CAAnimation> animation, BOOL finished) {
    auto superseded = std::find(m_superseded.begin(), m_superseded.end(), animation.get());
    if (superseded != m_superseded.end()) {
        m_superseded.erase(superseded);
        return;
    }
    --m_pending;
    m_finished = m_finished && finished;
    completeIfDone();
}

// Called by run() after the block returns. Until then completeIfDone does nothing, so a count that
// falls to 0 in the middle of the block can't complete it early.
void UIViewAnimationGroup::close() {
    m_closed = true;
    if (m_pending > 0)
        return;
    // Nothing was animated: the completion still comes later, finished.
    Ref<UIViewAnimationGroup> self(this);
    RunLoop::main().scheduleAfter(0, [self] { self->completeIfDone(); });
}

void UIViewAnimationGroup::completeIfDone() {
    if (!m_closed || m_pending > 0 || m_completed)
        return;
    // Set before the callback, so that a call made from inside it can't run the completion twice.
    // The local reference keeps the group alive meanwhile, and moving the completion out frees
    // what it captured when this returns.
    m_completed = true;
    Ref<UIViewAnimationGroup> keep(this);
    UIViewCompletion completion = std::move(m_completion);
    if (completion)
        completion(m_finished);
}

// Registers the Core Animation delegate selector, under which the stop of an animation reaches its
// group.
TRIVELA_CLASS(UIViewAnimationGroup, [](ClassBuilder<UIViewAnimationGroup>& cls) {
    cls.method<&UIViewAnimationGroup::animationDidStopFinished>("animationDidStop:finished:");
});
