/*
 * Shows an alert in a window of its own and tells the delegate which button was pressed. Titles
 * are gathered first; show then lays out the views through build, opens the window and enters the
 * alert in a list that keeps it alive. A press informs the delegate and goes on to the dismissal,
 * which drops the window and the list entry before informing the delegate again. m_window doubles
 * as the state: it is set from show until dismissal, and both calls return early on it.
 */
#include "host/uikit/UIAlertView.h"

#include "host/uikit/UIScreen.h"

#include <algorithm>

namespace {

// Shown alerts, kept alive until dismissed, as UIKit keeps them.
std::vector<Ref<UIAlertView>>& shownAlerts() {
    static std::vector<Ref<UIAlertView>> alerts;
    return alerts;
}

} // namespace

UIAlertView* UIAlertView::initWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
    const std::string& title, const std::string& message, const id& delegate, const std::string& cancelTitle,
    const std::vector<std::string>& otherTitles) {
    initWithFrame(CGRectZero);
    m_title = title;
    m_message = message;
    m_delegate = delegate.get();
    // Added ahead of the others, so the cancel button has index 0 when it has a title. With cancel
    // "No" and one other title "Yes", the indices are 0 and 1.
    if (!cancelTitle.empty())
        m_cancelIndex = addButtonWithTitle(cancelTitle);
    for (const std::string& other : otherTitles)
        addButtonWithTitle(other);
    return this;
}

NSInteger UIAlertView::addButtonWithTitle(const std::string& title) {
    m_buttonTitles.push_back(title);
    // The index follows the order of adding, not the place on screen, which build works out
    // separately.
    return NSInteger(m_buttonTitles.size()) - 1;
}

std::string UIAlertView::buttonTitleAtIndex(NSInteger index) const {
    // Covers a negative index as well, such as -1 for a button that does not exist.
    if (index < 0 || index >= numberOfButtons())
        return "";
    return m_buttonTitles[std::size_t(index)];
}

// Two buttons sit side by side, cancel on the left; more are stacked, cancel last.
void UIAlertView::build() {
    // Clears the views of an earlier build, since an alert can be shown again after dismissal. The
    // copy is needed because removal changes the list being walked.
    for (const Ref<UIView>& subview : std::vector<Ref<UIView>>(subviews()))
        subview->removeFromSuperview();
    m_buttons.clear();
    CGFloat y = 20;
    for (const auto& [text, font] : {std::pair{m_title, UIFont::boldSystemFontOfSize(17)},
                                     std::pair{m_message, UIFont::systemFontOfSize(13)}}) {
        // An empty title or message takes no height, so what follows moves up.
        if (text.empty())
            continue;
        Ref<UILabel> label = alloc<UILabel>()->initWithFrame(CGRectMake(16, y, width - 32, 0));
        label->setText(text);
        label->setFont(font);
        // Zero means no limit on lines: the text wraps at the label's width, and the fitted height
        // below sets the final frame.
        label->setNumberOfLines(0);
        label->setTextAlignment(NSTextAlignmentCenter);
        CGSize fitted = label->sizeThatFits(CGSizeMake(width - 32, 0));
        label->setFrame(CGRectMake(16, y, width - 32, fitted.height));
        addSubview(label);
        y += fitted.height + 4;
    }
    // With a title 21 high and no message, y is 20 + 21 + 4 = 45 here, and the buttons start at
    // 61.
    y += 16;
    // Maps places on screen to button indices. With cancel at index 0, two buttons give 0, 1 from
    // left to right, and three give 1, 2, 0 from top to bottom.
    std::vector<NSInteger> order;
    for (NSInteger i = 0; i < numberOfButtons(); ++i)
        if (i != m_cancelIndex)
            order.push_back(i);
    bool sideBySide = numberOfButtons() == 2;
    if (m_cancelIndex >= 0)
        order.insert(sideBySide ? order.begin() : order.end(), m_cancelIndex);
    for (std::size_t slot = 0; slot < order.size(); ++slot) {
        Ref<UIButton> button = UIButton::buttonWithType(UIButtonTypeSystem);
        // The tag holds the button's index rather than its slot; buttonPressed reads it back to
        // tell the delegate.
        button->setTag(order[slot]);
        button->setTitleForState(buttonTitleAtIndex(order[slot]), UIControlStateNormal);
        button->addTargetActionForControlEvents(id(this), "buttonPressed:", UIControlEventTouchUpInside);
        CGRect frame = sideBySide ? CGRectMake(CGFloat(slot) * width / 2, y, width / 2, buttonHeight)
                                  : CGRectMake(0, y + CGFloat(slot) * buttonHeight, width, buttonHeight);
        button->setFrame(frame);
        addSubview(button);
        m_buttons.push_back(button);
    }
    // Without buttons there are no rows, and the alert ends just below its text.
    CGFloat rows = sideBySide ? 1 : CGFloat(order.size());
    // Sets the size alone; show places the alert by its centre afterwards.
    setBounds(CGRectMake(0, 0, width, y + rows * buttonHeight));
}

void UIAlertView::show() {
    // A second call while the alert is up would otherwise open another window and enter the alert
    // in the list twice.
    if (m_window)
        return;
    build();
    // The alert's window is not turned with the interface: it takes the screen as it is held upright.
    CGRect screen = UIScreen::mainScreen()->portraitBounds();
    m_window = alloc<UIWindow>()->initWithFrame(screen);
    m_window->setWindowLevel(UIWindowLevelAlert);
    m_window->setBackgroundColor(UIColor::colorWithWhiteAlpha(0, 0.4));
    setBackgroundColor(UIColor::colorWithWhiteAlpha(0.97, 0.98));
    layer()->setCornerRadius(7);
    layer()->setMasksToBounds(YES);
    setCenter(CGPointMake(screen.size.width / 2, screen.size.height / 2));
    m_window->addSubview(Ref<UIView>(this));
    send<void>(id(m_window), "setHidden:", NO);
    // From here the list owns a reference, so the caller may let go of the alert while it is on
    // screen.
    shownAlerts().emplace_back(this);
}

void UIAlertView::buttonPressed(const id& sender) {
    auto* button = cast<UIButton>(sender.get());
    if (!button)
        return;
    NSInteger index = button->tag();
    // The delegate may release the alert in its callback; this reference keeps it alive for the
    // dismissal that follows.
    Ref<UIAlertView> keep(this);
    // The delegate is held weakly, so it may be gone by now. Its method is optional too, hence the
    // check before sending.
    id delegate = m_delegate.lock();
    if (delegate && delegate->respondsToSelector("alertView:clickedButtonAtIndex:"))
        send<void>(delegate, "alertView:clickedButtonAtIndex:", id(this), index);
    // If the delegate has already dismissed the alert in its callback, this returns at once and
    // the dismissal is not reported twice.
    dismissWithClickedButtonIndexAnimated(index, YES);
}

void UIAlertView::dismissWithClickedButtonIndexAnimated(NSInteger index, BOOL) {
    if (!m_window)
        return;
    // Leaving the window and the list can drop the last other references, yet the alert is still
    // used below as the sender.
    Ref<UIAlertView> keep(this);
    removeFromSuperview();
    send<void>(id(m_window), "setHidden:", YES);
    // Cleared before the delegate is told, so that the delegate can show the same alert again from
    // its callback.
    m_window = nullptr;
    std::erase(shownAlerts(), keep);
    id delegate = m_delegate.lock();
    if (delegate && delegate->respondsToSelector("alertView:didDismissWithButtonIndex:"))
        send<void>(delegate, "alertView:didDismissWithButtonIndex:", id(this), index);
}

TRIVELA_CLASS(UIAlertView, [](ClassBuilder<UIAlertView>& cls) {
    cls.method<&UIAlertView::initWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles>(
        "initWithTitle:message:delegate:cancelButtonTitle:otherButtonTitles:");
    cls.method<&UIAlertView::title>("title");
    cls.method<&UIAlertView::setTitle>("setTitle:");
    cls.method<&UIAlertView::message>("message");
    cls.method<&UIAlertView::delegate>("delegate");
    cls.method<&UIAlertView::setDelegate>("setDelegate:");
    cls.method<&UIAlertView::addButtonWithTitle>("addButtonWithTitle:");
    cls.method<&UIAlertView::numberOfButtons>("numberOfButtons");
    cls.method<&UIAlertView::buttonTitleAtIndex>("buttonTitleAtIndex:");
    cls.method<&UIAlertView::cancelButtonIndex>("cancelButtonIndex");
    cls.method<&UIAlertView::isVisible>("isVisible");
    cls.method<&UIAlertView::show>("show");
    cls.method<&UIAlertView::dismissWithClickedButtonIndexAnimated>(
        "dismissWithClickedButtonIndex:animated:");
    // build names this selector as the buttons' action, so it has to be registered for a press to
    // arrive.
    cls.method<&UIAlertView::buttonPressed>("buttonPressed:");
});
