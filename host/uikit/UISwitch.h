#pragma once

#include "host/uikit/UIControl.h"

// An on/off control of UIKit's fixed size; a tap flips it and sends its value-changed actions. It draws as
// iOS 7 does: a rounded track, filled with the on tint while on, and a white round thumb at the side of
// its state.
class UISwitch : public UIControl {
    TRIVELA_OBJECT(UISwitch, UIControl)
public:
    static constexpr CGSize size = {51, 31};

    UISwitch* initWithFrame(CGRect frame) override;

    BOOL isOn() const { return m_on; }
    void setOn(BOOL on);
    void setOnAnimated(BOOL on, BOOL) { setOn(on); }
    void setOnTintColor(Ref<UIColor> color);

    CGSize sizeThatFits(CGSize) const override { return size; }
    void touchesEndedWithEvent(const UITouchSet& touches, Ref<UIEvent> event) override;

private:
    void updateAppearance();

    Ref<UIView> m_thumb;
    BOOL m_on = NO;
    Ref<UIColor> m_onTintColor;
};
