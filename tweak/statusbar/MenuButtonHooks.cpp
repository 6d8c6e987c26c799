/*
 * Offers each menu button press to the panel before SpringBoard. Edit mode is asked first, then
 * the open panel; a double press may then open the panel, and whatever is left goes to the
 * previous implementation. YES means the press was used up here.
 */
#include "tweak/statusbar/MenuButtonHooks.h"

#include "host/foundation/SystemLog.h"
#include "host/uikit/UIApplication.h"
#include "host/uikit/UIWindow.h"
#include "tweak/core/Globals.h"
#include "tweak/core/SettingsStore.h"

BOOL (*previousUIControllerClickedMenuButton)(id, SEL) = nullptr;
BOOL (*previousUIControllerHandleMenuDoubleTap)(id, SEL) = nullptr;

namespace {

// False means nothing was opened, and the caller then lets the app switcher appear as usual.
bool openInPlaceOfSwitcher() {
    if (!settingsStore::boolValue("badge") || !settingsStore::boolValue("enable"))
        return false;
    window1 = cast<UIWindow>(send<id>(UIApplication::sharedApplication(), "statusBarWindow"));
    if (!send<id>(Spring, "trivela")) {
        SystemLog::shared().log("<Trivela> Error while showing UI!");
        return false;
    }
    send<void>(Spring, "tap");
    return true;
}

} // namespace

BOOL uiControllerClickedMenuButton(id self, SEL _cmd) {
    // Must come before the isShow check: the press then ends editing and leaves the panel open for
    // a later press to close.
    if (isEditing) {
        send<void>(self, "setEditing");
        return YES;
    }
    if (isShow) {
        send<void>(Spring, "dismisTrivelaUI");
        return YES;
    }
    return callImplementation(previousUIControllerClickedMenuButton, self, _cmd);
}

// The overlay window takes touches from the opening until the closing has ended: a double press in that
// time only closes the panel.
BOOL uiControllerHandleMenuDoubleTap(id self, SEL _cmd) {
    if (isEditing) {
        send<void>(self, "setEditing");
        return YES;
    }
    if (window && window->isUserInteractionEnabled()) {
        send<void>(Spring, "dismisTrivelaUI");
        return YES;
    }
    if (openInPlaceOfSwitcher())
        return YES;
    return callImplementation(previousUIControllerHandleMenuDoubleTap, self, _cmd);
}
