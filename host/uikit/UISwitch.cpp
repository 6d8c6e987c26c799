#include "host/uikit/UISwitch.h"

UISwitch* UISwitch::initWithFrame(CGRect frame) {
    UIControl::initWithFrame(CGRect{frame.origin, size});
    m_onTintColor = UIColor::colorWithRedGreenBlueAlpha(0.3, 0.85, 0.39, 1);
    return this;
}

void UISwitch::touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) {
    bool inside = isTracking() && isTouchInside();
    UIControl::touchesEndedWithEvent(touches, event);
    if (!inside)
        return;
    m_on = !m_on;
    sendActionsForControlEvents(UIControlEventValueChanged);
}

TRIVELA_CLASS(UISwitch, [](ClassBuilder<UISwitch>& cls) {
    cls.method<&UISwitch::isOn>("isOn");
    cls.method<&UISwitch::setOn>("setOn:");
    cls.method<&UISwitch::setOnAnimated>("setOn:animated:");
    cls.method<&UISwitch::onTintColor>("onTintColor");
    cls.method<&UISwitch::setOnTintColor>("setOnTintColor:");
    cls.method<&UISwitch::thumbTintColor>("thumbTintColor");
    cls.method<&UISwitch::setThumbTintColor>("setThumbTintColor:");
});
