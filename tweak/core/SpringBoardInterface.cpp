#include "tweak/core/SpringBoardInterface.h"

#include "host/uikit/UIScreen.h"

#include <cstdlib>
#include <utility>

namespace springBoardInterface {

namespace {

id sharedInstance(const char* className) {
    return send<id>(objc_getClass(className), "sharedInstance");
}

const char* identifierSelector() {
    return isIOS8OrLater() ? "bundleIdentifier" : "displayIdentifier";
}

} // namespace

bool isIOS8OrLater() {
    id device = send<id>(objc_getClass("UIDevice"), "currentDevice");
    std::string version = send<std::string>(device, "systemVersion");
    return std::strtof(version.c_str(), nullptr) >= 8.0f;
}

CGSize portraitScreenSize() {
    CGSize size = UIScreen::mainScreen()->bounds().size;
    if (size.width > size.height)
        std::swap(size.width, size.height);
    return size;
}

bool reachabilityModeActive() {
    return send<BOOL>(sharedInstance("SBReachabilityManager"), "reachabilityModeActive");
}

std::string appIdentifier(const id& application) {
    SEL selector = identifierSelector();
    if (!application || !application->respondsToSelector(selector))
        return "";
    return send<std::string>(application, selector);
}

id applicationWithIdentifier(const std::string& identifier) {
    SEL selector = isIOS8OrLater() ? "applicationWithBundleIdentifier:" : "applicationWithDisplayIdentifier:";
    return send<id>(sharedInstance("SBApplicationController"), selector, identifier);
}

std::vector<std::string> switcherIdentifiers() {
    SEL selector =
        isIOS8OrLater() ? "snapshotOfFlattenedArrayOfAppIdentifiersWhichIsOnlyTemporary" : "identifiers";
    return send<std::vector<std::string>>(sharedInstance("SBAppSwitcherModel"), selector);
}

std::string foregroundAppIdentifier() {
    id springBoard = send<id>(objc_getClass("UIApplication"), "sharedApplication");
    id topDisplay = send<id>(springBoard, "_accessibilityTopDisplay");
    if (!topDisplay || !topDisplay->respondsToSelector(identifierSelector()))
        return "-";
    return send<std::string>(topDisplay, identifierSelector());
}

id iconForIdentifier(const std::string& identifier) {
    id model = send<id>(sharedInstance("SBIconController"), "model");
    return send<id>(model, "expectedIconForDisplayIdentifier:", identifier);
}

id iconViewForIcon(const id& icon) {
    return send<id>(send<id>(objc_getClass("SBIconViewMap"), "homescreenMap"), "iconViewForIcon:", icon);
}

id iconViewForIdentifier(const std::string& identifier) {
    return iconViewForIcon(iconForIdentifier(identifier));
}

} // namespace springBoardInterface
