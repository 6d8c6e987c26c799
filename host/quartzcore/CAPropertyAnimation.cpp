/*
 * Makes key path animations of the class asked for, and copies them with their settings.
 */
#include "host/quartzcore/CAPropertyAnimation.h"

id CAPropertyAnimation::animationWithKeyPath(Class* cls, const std::string& keyPath) {
    Ref<CAPropertyAnimation> animation = cast<CAPropertyAnimation>(cls->createInstance());
    if (animation)
        animation->m_keyPath = keyPath;
    return animation;
}

Ref<CAAnimation> CAPropertyAnimation::copy() const {
    // isa() keeps the receiver's class, but only the settings known here are carried over; a
    // subclass with fields of its own has to override copy().
    Ref<CAPropertyAnimation> other = cast<CAPropertyAnimation>(isa()->createInstance());
    copySettingsTo(*other);
    return other;
}

void CAPropertyAnimation::copySettingsTo(CAPropertyAnimation& other) const {
    CAAnimation::copySettingsTo(other);
    other.m_keyPath = m_keyPath;
}

TRIVELA_CLASS(CAPropertyAnimation, [](ClassBuilder<CAPropertyAnimation>& cls) {
    cls.classMethod<&CAPropertyAnimation::animationWithKeyPath>("animationWithKeyPath:");
    cls.method<&CAPropertyAnimation::keyPath>("keyPath");
    cls.method<&CAPropertyAnimation::setKeyPath>("setKeyPath:");
});
