/*
 * Tracks the app in front and the app waiting for an unlock. While locked, activate only parks the
 * app; otherwise it takes the front app out and puts the new one in. deviceDidUnlock sends the
 * parked app through activate again.
 */
#include "host/springboard/SBWorkspace.h"

#include "host/runtime/NeverDestroyed.h"
#include "host/springboard/SBAppSwitcherModel.h"
#include "host/springboard/SBApplication.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SBUIController.h"
#include "host/springboard/Screens.h"

SBWorkspace& SBWorkspace::shared() {
    static NeverDestroyed<SBWorkspace> workspace;
    return workspace;
}

Ref<SBApplication> SBWorkspace::frontApplication() const {
    return m_front;
}

Ref<SBApplication> SBWorkspace::pendingApplication() const {
    return m_pending;
}

void SBWorkspace::activate(SBApplication* application) {
    if (!application)
        return;
    Ref<SBApplication> app(application);
    if (SBLockScreenManager::sharedInstance()->isUILocked()) {
        // A later request replaces an earlier one, so only the last app asked for opens after the
        // unlock.
        m_pending = app;
        return;
    }
    SBUIController::sharedInstance()->dismissSwitcher();
    if (m_front == app) {
        screens::refresh();
        return;
    }
    deactivateFrontApplication(YES);
    app->launchProcess();
    send<void>(app, "willActivate");
    m_front = app;
    SBAppSwitcherModel::sharedInstance()->addToFront(app->bundleIdentifier());
    screens::refresh();
}

void SBWorkspace::deactivateFrontApplication(BOOL animated) {
    if (!m_front)
        return;
    Ref<SBApplication> leaving = m_front;
    send<void>(leaving, "willAnimateDeactivation:", animated);
    m_front = nullptr;
    screens::refresh();
}

void SBWorkspace::applicationDidExit(SBApplication* application) {
    if (m_front == application)
        deactivateFrontApplication(YES);
}

void SBWorkspace::deviceDidUnlock() {
    Ref<SBApplication> pending = m_pending;
    // Cleared before activate, which would set it again if the device were still locked. With
    // nothing waiting, activate gets null and returns.
    m_pending = nullptr;
    activate(pending.get());
}
