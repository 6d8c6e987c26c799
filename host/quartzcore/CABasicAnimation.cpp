/*
 * Computes the value between two ends for a fraction of a pass. valueAt first settles both ends,
 * using the model value where an end is nil, and then interpolates. The ends stay as they were
 * set, so the same animation can be asked again with another model value.
 */
#include "host/quartzcore/CABasicAnimation.h"

namespace {

// The sum of two numbers or points, for byValue; the first when they do not add up.
CAValue add(const CAValue& a, const CAValue& b) {
    // Both operands must be of the same kind; a number and a point give back the first operand.
    if (a.get<CGFloat>() && b.get<CGFloat>())
        return a.number() + b.number();
    if (const CGPoint* p = a.get<CGPoint>(); p && b.get<CGPoint>())
        return CGPointMake(p->x + b.get<CGPoint>()->x, p->y + b.get<CGPoint>()->y);
    return a;
}

CAValue negate(const CAValue& value) {
    if (value.get<CGFloat>())
        return -value.number();
    if (const CGPoint* p = value.get<CGPoint>())
        return CGPointMake(-p->x, -p->y);
    return value;
}

} // namespace

Ref<CABasicAnimation> CABasicAnimation::withKeyPath(const std::string& keyPath) {
    Ref<CABasicAnimation> animation = alloc<CABasicAnimation>();
    animation->setKeyPath(keyPath);
    return animation;
}

Ref<CAAnimation> CABasicAnimation::copy() const {
    // The runtime class makes the new instance, and copySettingsTo fills in the shared timing
    // before the ends are copied.
    Ref<CABasicAnimation> other = cast<CABasicAnimation>(isa()->createInstance());
    copySettingsTo(*other);
    other->m_fromValue = m_fromValue;
    other->m_toValue = m_toValue;
    other->m_byValue = m_byValue;
    return other;
}

CAValue CABasicAnimation::valueAt(double fraction, const CAValue& modelValue) const {
    CAValue from = m_fromValue;
    CAValue to = m_toValue;
    if (!m_byValue.isNil()) {
        if (!from.isNil() && to.isNil())
            to = add(from, m_byValue);
        else if (from.isNil() && !to.isNil())
            from = add(to, negate(m_byValue));
        else if (from.isNil() && to.isNil()) {
            from = modelValue;
            to = add(modelValue, m_byValue);
        }
    }
    // With a toValue of 1, no fromValue and a model value of 0.4, a linear halfway point is 0.7.
    if (from.isNil())
        from = modelValue;
    if (to.isNil())
        to = modelValue;
    return CAValue::interpolate(from, to, fraction);
}

TRIVELA_CLASS(CABasicAnimation, [](ClassBuilder<CABasicAnimation>& cls) {
    cls.method<&CABasicAnimation::fromValue>("fromValue");
    cls.method<&CABasicAnimation::setFromValue>("setFromValue:");
    cls.method<&CABasicAnimation::toValue>("toValue");
    cls.method<&CABasicAnimation::setToValue>("setToValue:");
    cls.method<&CABasicAnimation::byValue>("byValue");
});
