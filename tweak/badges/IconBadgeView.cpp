/*
 * Hooks the creation and resizing of badge views, calling the previous implementation first in
 * both. A resize leads from the badge view to its superview, then to that view's icon and on to
 * recordBadge, once for an app or once per badged app in a folder. The status item is refreshed
 * after that, so that it follows the updated list.
 */
#include "tweak/badges/IconBadgeView.h"

#include "host/uikit/UIView.h"
#include "tweak/badges/BadgeList.h"
#include "tweak/badges/StatusItemRefresh.h"
#include "tweak/core/DeviceCapabilities.h"
#include "tweak/core/Globals.h"
#include "tweak/core/SettingsStore.h"
#include "tweak/core/SpringBoardInterface.h"

namespace sb = springBoardInterface;

id (*previousBadgeViewInit)(id, SEL) = nullptr;
void (*previousBadgeViewResizeForTextImage)(id, SEL, id) = nullptr;

namespace {

// A folder's badge changed: each of its badged apps moves to the front, in folder order, so the last
// badged app of the folder ends up first. Its unbadged apps stay where they are.
void recordFolderBadges(const id& folderIcon) {
    if (!folderIcon->respondsToSelector("folder"))
        return;
    id folder = send<id>(folderIcon, "folder");
    for (const id& icon : send<std::vector<id>>(folder, "allIcons")) {
        if (!icon || !icon->respondsToSelector("application"))
            continue;
        std::string identifier = sb::appIdentifier(send<id>(icon, "application"));
        id iconView = sb::iconViewForIdentifier(identifier);
        if (!iconView || !iconView->respondsToSelector("icon"))
            continue;
        NSInteger badgeValue = send<NSInteger>(send<id>(iconView, "icon"), "badgeValue");
        if (badgeValue != 0)
            recordBadge(identifier, badgeValue);
    }
}

// Answers NO when the badge view's superview is no icon view: then nothing more happens.
bool recordIconBadge(const Ref<UIView>& badgeView) {
    Ref<UIView> iconView = badgeView->superview();
    // A badge view without a superview has no icon to record, yet true still lets the caller
    // refresh the status item.
    if (!iconView)
        return true;
    if (!iconView->respondsToSelector("icon"))
        return false;
    id icon = send<id>(iconView, "icon");
    if (!icon)
        return true;
    if (send<BOOL>(icon, "isFolderIcon"))
        recordFolderBadges(icon);
    else
        recordBadge(send<std::string>(icon, "nodeIdentifier"), send<NSInteger>(icon, "badgeValue"));
    return true;
}

} // namespace

id badgeViewInit(id self, SEL _cmd) {
    id view = previousBadgeViewInit(self, _cmd);
    if (!view || !systemRunsOnThisDevice())
        return view;
    // This hook reads the settings only as the view is created, so a later change does not reach
    // existing views through it.
    if (settingsStore::boolValue("b") && settingsStore::boolValue("enable"))
        send<void>(view, "setHidden:", YES);
    return view;
}

void badgeViewResizeForTextImage(id self, SEL _cmd, id textImage) {
    previousBadgeViewResizeForTextImage(self, _cmd, textImage);
    Ref<UIView> badgeView = cast<UIView>(self);
    if (!badgeView || !systemRunsOnThisDevice())
        return;
    // Only the first height other than 0 is kept. A badge that still measures 0 leaves the value
    // open for the next resize.
    if (badgeHeight == 0)
        badgeHeight = badgeView->frame().size.height;
    if (recordIconBadge(badgeView))
        refreshStatusItem();
}

CGFloat stockBadgeHeight() {
    Class* badgeClass = objc_getClass("SBIconBadgeView");
    // The previous implementations are null until the hooks are installed; 0 then tells the caller
    // that there is no height to use.
    if (!badgeClass || !previousBadgeViewInit || !previousBadgeViewResizeForTextImage)
        return 0;
    // Sending init to the new object would run badgeViewInit, so the previous implementation is
    // called directly.
    id badge = previousBadgeViewInit(send<id>(badgeClass, "alloc"), "init");
    id textImage = send<id>(badgeClass, "_checkoutImageForText:highlighted:", std::string("1"), NO);
    previousBadgeViewResizeForTextImage(badge, "_resizeForTextImage:", textImage);
    Ref<UIView> view = cast<UIView>(badge);
    return view ? view->frame().size.height : 0;
}
