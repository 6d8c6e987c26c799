/*
 * Asks SpringBoard and UIKit by messages sent to classes found by name, choosing the selector that
 * fits the system version. The free functions fetch their receivers when they are called.
 * AppLookup fetches its receivers and selector once, in its constructor, and its two lookups then
 * only send messages to what it holds; the functions that take a single identifier build a
 * temporary one.
 */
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
    // strtof stops at the second dot: "7.1.2" reads as 7.1 and answers false, "8.0.2" reads as 8.0
    // and answers true. An empty version reads as 0 and counts as before iOS 8.
    return std::strtof(version.c_str(), nullptr) >= 8.0f;
}

CGSize portraitScreenSize() {
    CGSize size = UIScreen::mainScreen()->bounds().size;
    // A screen held sideways, 568 by 320, becomes 320 by 568; an upright one is left as it is.
    if (size.width > size.height)
        std::swap(size.width, size.height);
    return size;
}

bool reachabilityModeActive() {
    // Kept once found, as a class reference of the extension's is: the status-bar fade asks at every tick.
    // A system without the class (before iOS 8) looks again, and answers NO.
    static Class* manager = nullptr;
    if (!manager)
        manager = objc_getClass("SBReachabilityManager");
    return send<BOOL>(send<id>(manager, "sharedInstance"), "reachabilityModeActive");
}

std::string appIdentifier(const id& application) {
    SEL selector = identifierSelector();
    if (!application || !application->respondsToSelector(selector))
        return "";
    return send<std::string>(application, selector);
}

id applicationWithIdentifier(const std::string& identifier) {
    return AppLookup().application(identifier);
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

namespace {

id iconModel() {
    return send<id>(sharedInstance("SBIconController"), "model");
}

id homescreenIconViews() {
    return send<id>(objc_getClass("SBIconViewMap"), "homescreenMap");
}

} // namespace

id iconViewForIcon(const id& icon) {
    return send<id>(homescreenIconViews(), "iconViewForIcon:", icon);
}

id iconViewForIdentifier(const std::string& identifier) {
    return AppLookup().iconView(identifier);
}

// The objects found here are held as long as the instance lives, so keep one for a run of lookups
// and not across changes of the icon model or map.
AppLookup::AppLookup()
    : m_applications(sharedInstance("SBApplicationController")),
      m_applicationSelector(isIOS8OrLater() ? "applicationWithBundleIdentifier:"
                                            : "applicationWithDisplayIdentifier:"),
      m_iconModel(iconModel()), m_iconViews(homescreenIconViews()) {}

id AppLookup::application(const std::string& identifier) const {
    return send<id>(m_applications, m_applicationSelector, identifier);
}

id AppLookup::iconView(const std::string& identifier) const {
    // Two steps: the model turns the identifier into an icon, then the home-screen map turns the
    // icon into its view.
    id icon = send<id>(m_iconModel, "expectedIconForDisplayIdentifier:", identifier);
    return send<id>(m_iconViews, "iconViewForIcon:", icon);
}

CGSize defaultIconSize() {
    Class* iconViewClass = objc_getClass("SBIconView");
    // defaultIconSize is sent to the class itself, not to an icon view, hence the conversion of
    // the class to id.
    return iconViewClass ? send<CGSize>(id(iconViewClass), "defaultIconSize") : CGSizeZero;
}

} // namespace springBoardInterface
