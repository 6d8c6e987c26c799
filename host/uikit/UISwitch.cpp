#include "host/uikit/UISwitch.h"

UISwitch* UISwitch::initWithFrame(CGRect frame) {
    UIControl::initWithFrame(CGRect{frame.origin, size});
    m_onTintColor = UIColor::colorWithRedGreenBlueAlpha(0.3, 0.85, 0.39, 1);
    layer()->setCornerRadius(size.height / 2);
    layer()->setBorderWidth(1.5);
    m_thumb = alloc<UIView>()->initWithFrame(CGRectMake(0, 0, size.height - 2, size.height - 2));
    m_thumb->setBackgroundColor(UIColor::whiteColor());
    m_thumb->layer()->setCornerRadius((size.height - 2) / 2);
    m_thumb->layer()->setShadowOpacity(0.3);
    m_thumb->layer()->setShadowRadius(1.5);
    m_thumb->layer()->setShadowOffset(CGSizeMake(0, 1.5));
    m_thumb->setUserInteractionEnabled(NO);
    addSubview(m_thumb);
    updateAppearance();
    return this;
}

void UISwitch::setOn(BOOL on) {
    m_on = on;
    updateAppearance();
}

void UISwitch::setOnTintColor(Ref<UIColor> color) {
    m_onTintColor = std::move(color);
    updateAppearance();
}

void UISwitch::updateAppearance() {
    Ref<UIColor> track = UIColor::colorWithRedGreenBlueAlpha(0.9, 0.9, 0.92, 1);
    setBackgroundColor(m_on ? m_onTintColor : UIColor::whiteColor());
    layer()->setBorderColor((m_on && m_onTintColor ? m_onTintColor : track)->CGColor());
    m_thumb->setFrame(
        CGRectMake(m_on ? size.width - size.height + 1 : 1, 1, size.height - 2, size.height - 2));
}

void UISwitch::touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) {
    bool inside = isTracking() && isTouchInside();
    UIControl::touchesEndedWithEvent(touches, event);
    if (!inside)
        return;
    setOn(!m_on);
    sendActionsForControlEvents(UIControlEventValueChanged);
}

TRIVELA_CLASS(UISwitch, [](ClassBuilder<UISwitch>& cls) {
    cls.method<&UISwitch::isOn>("isOn");
    cls.method<&UISwitch::setOn>("setOn:");
    cls.method<&UISwitch::setOnAnimated>("setOn:animated:");
    cls.method<&UISwitch::setOnTintColor>("setOnTintColor:");
});
