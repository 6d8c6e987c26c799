#pragma once

#include "host/uikit/UIButton.h"
#include "host/uikit/UIWindow.h"

#include <string>
#include <vector>

// An alert in a window of its own above everything (UIWindowLevelAlert): a title, a message and buttons,
// the cancel button first. A tap on a button tells the delegate alertView:clickedButtonAtIndex:, then
// alertView:didDismissWithButtonIndex: once the alert has gone. A shown alert keeps itself alive.
class UIAlertView : public UIView {
    TRIVELA_OBJECT(UIAlertView, UIView)
public:
    static constexpr CGFloat width = 270;
    static constexpr CGFloat buttonHeight = 44;

    UIAlertView* initWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
        const std::string& title, const std::string& message, const id& delegate,
        const std::string& cancelTitle, const std::vector<std::string>& otherTitles);

    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title) { m_title = title; }
    const std::string& message() const { return m_message; }
    id delegate() const { return m_delegate.lock(); }
    void setDelegate(const id& delegate) { m_delegate = delegate.get(); }
    NSInteger addButtonWithTitle(const std::string& title);
    NSInteger numberOfButtons() const { return NSInteger(m_buttonTitles.size()); }
    std::string buttonTitleAtIndex(NSInteger index) const;
    NSInteger cancelButtonIndex() const { return m_cancelIndex; }
    BOOL isVisible() const { return bool(m_window); }
    // The window the alert shows in, while it is visible.
    Ref<UIWindow> alertWindow() const { return m_window; }

    void show();
    void dismissWithClickedButtonIndexAnimated(NSInteger index, BOOL animated);
    void buttonPressed(const id& sender);

private:
    void build();

    std::string m_title;
    std::string m_message;
    Weak<NSObject> m_delegate;
    std::vector<std::string> m_buttonTitles;
    NSInteger m_cancelIndex = -1;
    Ref<UIWindow> m_window;
    std::vector<Ref<UIButton>> m_buttons;
};
