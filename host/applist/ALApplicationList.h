#pragma once

#include "host/uikit/UIImage.h"

#include <string>
#include <vector>

// AppList: the device's apps by identifier, with their display names and icons. An app without an icon
// of its own, and an identifier the list does not know, answer the generic placeholder icon.
class ALApplicationList : public NSObject {
    TRIVELA_OBJECT(ALApplicationList, NSObject)
public:
    struct App {
        std::string identifier;
        std::string displayName;
        std::string iconPath; // device path; empty: the placeholder
    };

    static Ref<ALApplicationList> sharedApplicationList();
    // The device's apps, as the Settings app's process learns them at launch.
    static void setUp(std::vector<App> apps, std::string placeholderIconPath);

    // Identifier to display name, in the device's order.
    std::vector<std::pair<std::string, std::string>> applications() const;
    Ref<UIImage> iconOfSizeForDisplayIdentifier(NSInteger size, const std::string& identifier) const;
};
