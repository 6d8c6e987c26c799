#pragma once

#include "host/uikit/UILabel.h"
#include "host/uikit/UIView.h"

#include <vector>

// The device passcode screen: the title over a keypad of ten round digit keys, 1 to 9 in rows and 0
// below them.
class PasscodeScreen : public UIView {
    TRIVELA_OBJECT(PasscodeScreen, UIView)
public:
    static constexpr CGFloat keySize = 78;
    static constexpr CGFloat keySpacing = 24;
    static inline const std::string title = "Enter Passcode";

    PasscodeScreen* initWithFrame(CGRect frame) override;
    void layoutSubviews() override;

    const std::vector<Ref<UIView>>& keys() const { return m_keys; }
    // One filled dot for each digit typed so far.
    void showTypedDigits(int count);
    Ref<UILabel> dotsLabel() const { return m_dots; }
    Ref<UILabel> titleLabel() const { return m_title; }

private:
    Ref<UILabel> m_title;
    Ref<UILabel> m_dots;
    std::vector<Ref<UIView>> m_keys;
};
