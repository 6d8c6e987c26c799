/*
 * Turns a tap on a tile into an app launch: the identifier comes from the name of the tile's
 * layer, the panel is dismissed, and the lock state then decides whether the app starts now or its
 * identifier waits in a shared global.
 */
#include "tweak/panel/actions/TileActionsOpen.h"

#include "host/uikit/UIGestureRecognizer.h"
#include "host/uikit/UIView.h"
#include "tweak/core/Globals.h"

void tapPressEvent(id self, SEL, id recognizer) {
    // Taps do nothing while a tile is being dragged or springs back.
    if (isEditing || isSliding)
        return;
    Ref<UIGestureRecognizer> tapRecognizer = cast<UIGestureRecognizer>(recognizer);
    Ref<UIView> tile = tapRecognizer ? tapRecognizer->view() : nullptr;
    std::string identifier = tile ? tile->layer()->name() : "";
    send<void>(self, "dismisTrivelaUI");
    id lockScreen = send<id>(objc_getClass("SBLockScreenManager"), "sharedInstance");
    if (send<BOOL>(lockScreen, "isUILocked")) {
        send<void>(send<id>(lockScreen, "lockScreenViewController"),
                   "setPasscodeLockVisible:animated:withUnlockSource:andOptions:", YES, YES, 0, id());
        openThisApp = identifier;
        return;
    }
    send<BOOL>(self, "launchApplicationWithIdentifier:suspended:", identifier, NO);
}
