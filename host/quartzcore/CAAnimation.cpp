/*
 * Turns a virtual time into the fraction of an animation's pass that should show then, from its
 * duration, repeats, autoreversal, fill mode and timing function. Subclasses turn that fraction
 * into a value. Copies carry the settings over, so that a layer can run its own animation.
 */
#include "host/quartzcore/CAAnimation.h"

#include <cmath>

id CAAnimation::animation(Class* cls) {
    return cls->createInstance();
}

Ref<CAAnimation> CAAnimation::copy() const {
    // The instance is made from the runtime class, so a subclass that doesn't override copy still
    // yields its own type.
    Ref<CAAnimation> other = cast<CAAnimation>(isa()->createInstance());
    copySettingsTo(*other);
    return other;
}

// A new setting must be added here too, or the copy a layer runs would lose it.
void CAAnimation::copySettingsTo(CAAnimation& other) const {
    other.m_duration = m_duration;
    other.m_beginTime = m_beginTime;
    other.m_repeatCount = m_repeatCount;
    other.m_autoreverses = m_autoreverses;
    other.m_removedOnCompletion = m_removedOnCompletion;
    other.m_fillMode = m_fillMode;
    other.m_timingFunction = m_timingFunction;
    other.m_delegate = m_delegate;
}

bool CAAnimation::repeatsForever() const {
    return std::isinf(m_repeatCount);
}

double CAAnimation::activeDuration() const {
    if (repeatsForever())
        return INFINITY;
    double repeats = m_repeatCount > 0 ? m_repeatCount : 1;
    return cycleDuration() * repeats;
}

double CAAnimation::paced(double fraction) const {
    return m_timingFunction ? m_timingFunction->valueAt(fraction) : fraction;
}

// Before the start a backwards fill shows the first fraction. During the run, with duration 2 and
// autoreverses on, a cycle lasts 4; at local time 3 the raw fraction is 1.5, folded to 0.5 on the
// way back.
std::optional<double> CAAnimation::fractionAt(double time) const {
    double local = time - m_beginTime;
    if (local < 0)
        return fillsBackwards() ? std::optional(paced(0)) : std::nullopt;
    double active = activeDuration();
    if (local >= active && !fillsForwards())
        return std::nullopt;
    // Held at the end of the last pass once over: the start again when that pass ran backwards.
    double cycle = cycleDuration();
    // The ceil keeps a whole number of cycles from wrapping to 0: for one-second passes, 2 repeats
    // hold at 1 and 2.5 repeats hold at 0.5.
    double inCycle =
        local >= active ? active - cycle * std::ceil(active / cycle - 1) : std::fmod(local, cycle);
    double fraction = inCycle / effectiveDuration();
    if (fraction > 1)
        fraction = 2 - fraction;
    return paced(fraction);
}

TRIVELA_CLASS(CAAnimation, [](ClassBuilder<CAAnimation>& cls) {
    cls.classMethod<&CAAnimation::animation>("animation");
    cls.method<&CAAnimation::duration>("duration");
    cls.method<&CAAnimation::setDuration>("setDuration:");
    cls.method<&CAAnimation::beginTime>("beginTime");
    cls.method<&CAAnimation::setBeginTime>("setBeginTime:");
    cls.method<&CAAnimation::repeatCount>("repeatCount");
    cls.method<&CAAnimation::setRepeatCount>("setRepeatCount:");
    cls.method<&CAAnimation::autoreverses>("autoreverses");
    cls.method<&CAAnimation::setAutoreverses>("setAutoreverses:");
    cls.method<&CAAnimation::isRemovedOnCompletion>("isRemovedOnCompletion");
    cls.method<&CAAnimation::setRemovedOnCompletion>("setRemovedOnCompletion:");
    cls.method<&CAAnimation::fillMode>("fillMode");
    cls.method<&CAAnimation::setFillMode>("setFillMode:");
    cls.method<&CAAnimation::setTimingFunction>("setTimingFunction:");
    cls.method<&CAAnimation::delegate>("delegate");
    cls.method<&CAAnimation::setDelegate>("setDelegate:");
});
