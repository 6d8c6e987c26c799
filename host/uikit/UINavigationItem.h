#pragma once

#include "host/uikit/UIBarButtonItem.h"

#include <functional>
#include <string>

// What a navigation bar shows for one view controller: a title or a title view, and the bar's buttons.
class UINavigationItem : public NSObject {
    TRIVELA_OBJECT(UINavigationItem, NSObject)
public:
    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title);
    Ref<UIView> titleView() const { return m_titleView; }
    void setTitleView(Ref<UIView> view);
    Ref<UIBarButtonItem> leftBarButtonItem() const { return m_left; }
    void setLeftBarButtonItem(Ref<UIBarButtonItem> item);
    Ref<UIBarButtonItem> rightBarButtonItem() const { return m_right; }
    void setRightBarButtonItem(Ref<UIBarButtonItem> item);
    void setRightBarButtonItemAnimated(Ref<UIBarButtonItem> item, BOOL animated);
    BOOL hidesBackButton() const { return m_hidesBackButton; }

    // The bar showing this item, told of each change.
    void setChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }

private:
    void changed();

    std::string m_title;
    Ref<UIView> m_titleView;
    Ref<UIBarButtonItem> m_left;
    Ref<UIBarButtonItem> m_right;
    BOOL m_hidesBackButton = NO;
    std::function<void()> m_changed;
};
