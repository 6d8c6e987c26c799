#include "host/springboard/SBLockScreenViewController.h"

#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/Screens.h"
#include "host/springboard/SpringBoardClass.h"
#include "host/springboard/SystemVersion.h"

TRIVELA_SPRINGBOARD_CLASS(SBLockScreenViewController, [](ClassBuilder<SBLockScreenViewController>& cls) {
    cls.method<&SBLockScreenViewController::handleDisplayTurnedOff>("_handleDisplayTurnedOff");
    if (springboard::isIOS8OrLater())
        cls.method<&SBLockScreenViewController::handleDisplayTurnedOnWithContext>("_handleDisplayTurnedOn:");
    else
        cls.method<&SBLockScreenViewController::handleDisplayTurnedOn>("_handleDisplayTurnedOn");
    cls.method<&SBLockScreenViewController::prepareForUIUnlock>("prepareForUIUnlock");
    cls.method<&SBLockScreenViewController::setPasscodeLockVisibleAnimatedWithUnlockSourceAndOptions>(
        "setPasscodeLockVisible:animated:withUnlockSource:andOptions:");
    cls.method<&SBLockScreenViewController::isPasscodeLockVisible>("isPasscodeLockVisible");
});

// The lock screen starts afresh each time the display goes dark: no passcode screen left up.
void SBLockScreenViewController::handleDisplayTurnedOff() {
    m_passcodeVisible = false;
}

void SBLockScreenViewController::prepareForUIUnlock() {
    m_passcodeVisible = false;
}

// Without a passcode the request leaves the lock screen's slider up; the user gets in by unlocking.
void SBLockScreenViewController::setPasscodeLockVisibleAnimatedWithUnlockSourceAndOptions(BOOL visible, BOOL,
                                                                                          int, const id&) {
    m_passcodeVisible = visible && SBLockScreenManager::sharedInstance()->isUILocked();
    screens::refresh();
}
