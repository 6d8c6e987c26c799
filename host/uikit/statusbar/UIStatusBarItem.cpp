/*
 * Makes status-bar items through two factories and tells which view class shows each. The
 * factories fill in the name, side and custom flag; viewClass later picks the class from the flag
 * and the name, and the foreground view lays the result out by side.
 */
#include "host/uikit/statusbar/UIStatusBarItem.h"

#include "host/uikit/statusbar/UIStatusBarBatteryItemView.h"
#include "host/uikit/statusbar/UIStatusBarDataNetworkItemView.h"
#include "host/uikit/statusbar/UIStatusBarTimeItemView.h"

TRIVELA_CLASS(UIStatusBarItem, [](ClassBuilder<UIStatusBarItem>& cls) {
    cls.method<&UIStatusBarItem::indicatorName>("indicatorName");
});

Ref<UIStatusBarItem> UIStatusBarItem::stockItem(const std::string& indicatorName) {
    // Left unset on purpose: a known name assigns it, and an unknown one returns before it is
    // read.
    Side side;
    if (indicatorName == "WiFi")
        side = Side::Left;
    else if (indicatorName == "Time")
        side = Side::Centre;
    else if (indicatorName == "Battery")
        side = Side::Right;
    else
        return nullptr;
    Ref<UIStatusBarItem> item = alloc<UIStatusBarItem>();
    item->m_indicatorName = indicatorName;
    item->m_side = side;
    return item;
}

Ref<UIStatusBarItem> UIStatusBarItem::customItem(const std::string& imageName,
                                                 const std::string& imageDirectory, bool rightAligned) {
    Ref<UIStatusBarItem> item = alloc<UIStatusBarItem>();
    item->m_indicatorName = imageName;
    item->m_imageDirectory = imageDirectory;
    item->m_side = rightAligned ? Side::Right : Side::Left;
    // This flag keeps the item on the image-file path, whatever its name is.
    item->m_custom = true;
    return item;
}

Class* UIStatusBarItem::viewClass() const {
    // Tested before the names, so a custom item whose image is called "Time" still shows its image
    // and not the clock.
    if (m_custom)
        return UIStatusBarItemView::staticClass();
    if (m_indicatorName == "Time")
        return UIStatusBarTimeItemView::staticClass();
    if (m_indicatorName == "Battery")
        return UIStatusBarBatteryItemView::staticClass();
    // For an item from stockItem the one name left here is "WiFi".
    return UIStatusBarDataNetworkItemView::staticClass();
}
