#pragma once

#include "host/runtime/Runtime.h"

class SBLockScreenViewController;

// The display and the lock: whether the display is on, whether the lock screen is up, and whether the
// device passcode is needed to get past it. Every change reaches the lock screen through the methods
// that SpringBoard's lock screen is told them by.
class SBLockScreenManager : public NSObject {
    TRIVELA_OBJECT(SBLockScreenManager, NSObject)
public:
    static Ref<SBLockScreenManager> sharedInstance();

    BOOL isUILocked() const { return m_uiLocked; }
    Ref<SBLockScreenViewController> lockScreenViewController();

    bool hasPasscode() const { return m_hasPasscode; }
    void setHasPasscode(bool hasPasscode) { m_hasPasscode = hasPasscode; }
    // Locked with a passcode set: the passcode is needed to get in.
    bool isPasscodeLocked() const { return m_uiLocked && m_hasPasscode; }
    bool isDisplayOn() const { return m_displayOn; }

    // Puts up the lock screen (at launch, or as the display goes off).
    void lockUI();
    // The display going dark locks the device first; the lock screen is told once it is dark.
    void turnDisplayOff();
    void turnDisplayOn();
    // The user gets in: the passcode screen first when there is a passcode, then the lock screen is told
    // and goes away, and an app waiting for the unlock comes to the front.
    void unlockWithPasscode();
    void unlockUI();

private:
    Ref<SBLockScreenViewController> m_viewController;
    bool m_uiLocked = false;
    bool m_hasPasscode = false;
    bool m_displayOn = true;
};
