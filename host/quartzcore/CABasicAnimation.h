#pragma once

#include "host/quartzcore/CAPropertyAnimation.h"
#include "host/quartzcore/CAValue.h"

// From one value to another. A nil fromValue or toValue stands for the layer's model value; a byValue
// alone, or with one of them, gives the other as a sum.
class CABasicAnimation : public CAPropertyAnimation {
    TRIVELA_OBJECT(CABasicAnimation, CAPropertyAnimation)
public:
    // The C++ form of +animationWithKeyPath:.
    static Ref<CABasicAnimation> withKeyPath(const std::string& keyPath);

    const CAValue& fromValue() const { return m_fromValue; }
    void setFromValue(const CAValue& value) { m_fromValue = value; }
    const CAValue& toValue() const { return m_toValue; }
    void setToValue(const CAValue& value) { m_toValue = value; }
    const CAValue& byValue() const { return m_byValue; }

    Ref<CAAnimation> copy() const override;

    // The value shown at a paced fraction of a pass, given the layer's model value for the key path.
    CAValue valueAt(double fraction, const CAValue& modelValue) const;

private:
    CAValue m_fromValue;
    CAValue m_toValue;
    CAValue m_byValue;
};
