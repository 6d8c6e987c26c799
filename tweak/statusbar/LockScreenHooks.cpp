#include "tweak/statusbar/LockScreenHooks.h"

#include "host/uikit/UIApplication.h"
#include "tweak/core/Globals.h"

void (*previousLockScreenPrepareForUIUnlock)(id, SEL) = nullptr;

void lockScreenPrepareForUIUnlock(id self, SEL _cmd) {
    callImplementation(previousLockScreenPrepareForUIUnlock, self, _cmd);
    if (isShow)
        send<void>(Spring, "dismisTrivelaUI");
    if (openThisApp.empty())
        return;
    send<BOOL>(UIApplication::sharedApplication(), "launchApplicationWithIdentifier:suspended:", openThisApp,
               NO);
    openThisApp.clear();
}
