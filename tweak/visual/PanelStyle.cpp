/*
 * Builds labels and buttons that take their text colour from one rule, so both suit the same light
 * or dark panel. Each maker returns a configured view that has no superview yet, and the caller
 * has to add it.
 */
#include "tweak/visual/PanelStyle.h"

#include "host/uikit/UIButton.h"
#include "host/uikit/UILabel.h"

namespace panelStyle {

Ref<UIColor> textColor(bool light) {
    return light ? UIColor::blackColor() : UIColor::whiteColor();
}

Ref<UILabel> makeLabel(CGRect frame, const std::string& text, CGFloat fontSize, NSInteger lines, bool light) {
    Ref<UILabel> label = alloc<UILabel>();
    label->initWithFrame(frame);
    label->setTextAlignment(NSTextAlignmentCenter);
    // UILabel takes 0 as no limit on the number of lines.
    label->setNumberOfLines(lines);
    label->setTextColor(textColor(light));
    label->setFont(UIFont::fontWithNameSize("HelveticaNeue-Light", fontSize));
    label->setText(text);
    return label;
}

Ref<UIButton> makeButton(CGRect frame, const std::string& title, const id& target, SEL action, bool light) {
    Ref<UIButton> button = alloc<UIButton>();
    button->initWithFrame(frame);
    button->setBackgroundColor(UIColor::colorWithWhiteAlpha(0.5, 0.1));
    button->setTitleForState(title, UIControlStateNormal);
    // Only the normal state is set; UIKit uses its title and colour for the other states as well.
    button->setTitleColorForState(textColor(light), UIControlStateNormal);
    button->addTargetActionForControlEvents(target, action, UIControlEventTouchUpInside);
    button->setUserInteractionEnabled(YES);
    return button;
}

} // namespace panelStyle
