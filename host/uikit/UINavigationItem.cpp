/*
 * Holds the content of a navigation bar and reports each change through a single handler. Every
 * setter stores its value first and then calls changed(), because the handler may read the item
 * straight away, as the bar does when it rebuilds. Setting an equal value notifies as well.
 */
#include "host/uikit/UINavigationItem.h"

void UINavigationItem::setTitle(const std::string& title) {
    m_title = title;
    changed();
}

void UINavigationItem::setTitleView(Ref<UIView> view) {
    m_titleView = std::move(view);
    changed();
}

void UINavigationItem::setLeftBarButtonItem(Ref<UIBarButtonItem> item) {
    m_left = std::move(item);
    changed();
}

void UINavigationItem::setRightBarButtonItem(Ref<UIBarButtonItem> item) {
    m_right = std::move(item);
    changed();
}

// The animated flag is ignored; the button changes at once.
void UINavigationItem::setRightBarButtonItemAnimated(Ref<UIBarButtonItem> item, BOOL) {
    setRightBarButtonItem(std::move(item));
}

void UINavigationItem::changed() {
    // There is no handler while no bar shows the item, so changes are then just stored.
    if (m_changed)
        m_changed();
}

TRIVELA_CLASS(UINavigationItem, [](ClassBuilder<UINavigationItem>& cls) {
    cls.method<&UINavigationItem::title>("title");
    cls.method<&UINavigationItem::setTitle>("setTitle:");
    cls.method<&UINavigationItem::titleView>("titleView");
    cls.method<&UINavigationItem::setTitleView>("setTitleView:");
    cls.method<&UINavigationItem::leftBarButtonItem>("leftBarButtonItem");
    cls.method<&UINavigationItem::setLeftBarButtonItem>("setLeftBarButtonItem:");
    cls.method<&UINavigationItem::rightBarButtonItem>("rightBarButtonItem");
    cls.method<&UINavigationItem::setRightBarButtonItem>("setRightBarButtonItem:");
    cls.method<&UINavigationItem::setRightBarButtonItemAnimated>("setRightBarButtonItem:animated:");
    cls.method<&UINavigationItem::hidesBackButton>("hidesBackButton");
});
