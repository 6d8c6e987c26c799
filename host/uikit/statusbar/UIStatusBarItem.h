#pragma once

#include "host/runtime/Runtime.h"

#include <string>

// One item the status bar can show: a stock one ("WiFi", "Time", "Battery") or a libstatusbar item,
// whose indicator name is its image name, found in the item's image folder.
class UIStatusBarItem : public NSObject {
    TRIVELA_OBJECT(UIStatusBarItem, NSObject)
public:
    enum class Side { Left, Centre, Right };

    // Nil for a name that is not a stock item.
    static Ref<UIStatusBarItem> stockItem(const std::string& indicatorName);
    static Ref<UIStatusBarItem> customItem(const std::string& imageName, const std::string& imageDirectory,
                                           bool rightAligned);

    std::string indicatorName() const { return m_indicatorName; }
    std::string imageDirectory() const { return m_imageDirectory; }
    Side side() const { return m_side; }
    // The item view class that shows this item.
    Class* viewClass() const;

private:
    std::string m_indicatorName;
    std::string m_imageDirectory;
    Side m_side = Side::Left;
    bool m_custom = false;
};
