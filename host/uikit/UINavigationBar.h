#pragma once

#include "host/uikit/UIButton.h"
#include "host/uikit/UINavigationItem.h"

class UINavigationController;

// The bar at the top of a navigation controller: the top item's title (or title view) in the middle, its
// left button or a back button, and its right button.
class UINavigationBar : public UIView {
    TRIVELA_OBJECT(UINavigationBar, UIView)
public:
    static constexpr CGFloat height = 44;

    UINavigationBar* initWithFrame(CGRect frame) override {
        UIView::initWithFrame(frame);
        return this;
    }

    // Shows an item; a back button, titled after the previous item, when there is one to go back to.
    void showItem(Ref<UINavigationItem> item, Ref<UINavigationItem> previous);
    // The chevron button that goes back, nil when the item has none.
    Ref<UIButton> backButton() const { return m_backButton; }
    void setNavigationController(UINavigationController* controller) { m_controller = controller; }

    void layoutSubviews() override;
    void leftPressed();
    void rightPressed();

private:
    void rebuild();
    Ref<UIView> buttonFor(const Ref<UIBarButtonItem>& item, SEL action);
    Ref<UIButton> makeBackButton();
    void fitBackTitle(CGFloat room);

    Ref<UINavigationItem> m_item;
    bool m_canGoBack = false;
    std::string m_backTitle;
    Ref<UIButton> m_backButton;
    Weak<UINavigationController> m_controller;
    Ref<UIView> m_titleView;
    Ref<UIView> m_leftView;
    Ref<UIView> m_rightView;
};
