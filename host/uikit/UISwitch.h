#pragma once

#include "host/uikit/UIControl.h"

// An on/off control of UIKit's fixed size; a tap flips it and sends its value-changed actions.
class UISwitch : public UIControl {
    TRIVELA_OBJECT(UISwitch, UIControl)
public:
    static constexpr CGSize size = {51, 31};

    UISwitch* initWithFrame(CGRect frame) override;

    BOOL isOn() const { return m_on; }
    void setOn(BOOL on) { m_on = on; }
    void setOnAnimated(BOOL on, BOOL) { m_on = on; }
    Ref<UIColor> onTintColor() const { return m_onTintColor; }
    void setOnTintColor(Ref<UIColor> color) { m_onTintColor = std::move(color); }
    Ref<UIColor> thumbTintColor() const { return m_thumbTintColor; }
    void setThumbTintColor(Ref<UIColor> color) { m_thumbTintColor = std::move(color); }

    CGSize sizeThatFits(CGSize) const override { return size; }
    void touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;

private:
    BOOL m_on = NO;
    Ref<UIColor> m_onTintColor;
    Ref<UIColor> m_thumbTintColor;
};
