/*
 * Holds the display and lock state and carries out the changes between them. Turning the display
 * off locks first, while turning it on leaves the lock in place. Unlocking tells the lock screen,
 * clears the lock and then hands over to SBWorkspace, so an app that was waiting can open.
 */
#include "host/springboard/SBLockScreenManager.h"

#include "host/springboard/SBLockScreenViewController.h"
#include "host/springboard/SBWorkspace.h"
#include "host/springboard/Screens.h"
#include "host/springboard/SpringBoardClass.h"
#include "host/springboard/SystemVersion.h"
#include "host/uikit/UIWindow.h"

TRIVELA_SPRINGBOARD_CLASS(SBLockScreenManager, [](ClassBuilder<SBLockScreenManager>& cls) {
    cls.classMethod<&SBLockScreenManager::sharedInstance>("sharedInstance");
    cls.method<&SBLockScreenManager::isUILocked>("isUILocked");
    cls.method<&SBLockScreenManager::lockScreenViewController>("lockScreenViewController");
});

Ref<SBLockScreenManager> SBLockScreenManager::sharedInstance() {
    static Ref<SBLockScreenManager> shared = alloc<SBLockScreenManager>();
    return shared;
}

Ref<SBLockScreenViewController> SBLockScreenManager::lockScreenViewController() {
    if (!m_viewController)
        m_viewController = alloc<SBLockScreenViewController>();
    return m_viewController;
}

void SBLockScreenManager::lockUI() {
    m_uiLocked = true;
    UIWindow::setOnlySecureContextsShown(true);
    screens::refresh();
}

void SBLockScreenManager::turnDisplayOff() {
    if (!m_displayOn)
        return;
    lockUI();
    m_displayOn = false;
    send<void>(lockScreenViewController(), "_handleDisplayTurnedOff");
    screens::refresh();
}

void SBLockScreenManager::turnDisplayOn() {
    if (m_displayOn)
        return;
    m_displayOn = true;
    // The controller registers one of these two selectors by the same version test, so the message
    // sent has to follow it.
    if (springboard::isIOS8OrLater())
        send<void>(lockScreenViewController(), "_handleDisplayTurnedOn:", id());
    else
        send<void>(lockScreenViewController(), "_handleDisplayTurnedOn");
    screens::refresh();
}

void SBLockScreenManager::unlockWithPasscode() {
    turnDisplayOn();
    if (!m_uiLocked)
        return;
    // This has to come before unlockUI: the controller shows the passcode screen only while
    // isUILocked is true, and prepareForUIUnlock hides it again.
    if (m_hasPasscode)
        send<void>(lockScreenViewController(),
                   "setPasscodeLockVisible:animated:withUnlockSource:andOptions:", YES, YES, 0, id());
    unlockUI();
}

void SBLockScreenManager::unlockUI() {
    if (!m_uiLocked)
        return;
    send<void>(lockScreenViewController(), "prepareForUIUnlock");
    // Cleared before deviceDidUnlock, because SBWorkspace::activate puts the app back to waiting
    // as long as isUILocked is true.
    m_uiLocked = false;
    UIWindow::setOnlySecureContextsShown(false);
    SBWorkspace::shared().deviceDidUnlock();
    screens::refresh();
}
