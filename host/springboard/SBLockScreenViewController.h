#pragma once

#include "host/runtime/Runtime.h"

// The lock screen: told when the display turns off and on (`_handleDisplayTurnedOn` before iOS 8,
// `_handleDisplayTurnedOn:` from iOS 8), shows the device passcode screen on request, and is told that
// the user is being let in (`prepareForUIUnlock`).
class SBLockScreenViewController : public NSObject {
    TRIVELA_OBJECT(SBLockScreenViewController, NSObject)
public:
    void handleDisplayTurnedOff();
    void handleDisplayTurnedOn() {}
    void handleDisplayTurnedOnWithContext(const id&) {}
    void prepareForUIUnlock();
    void setPasscodeLockVisibleAnimatedWithUnlockSourceAndOptions(BOOL visible, BOOL animated, int source,
                                                                  const id& options);
    BOOL isPasscodeLockVisible() const { return m_passcodeVisible; }

private:
    bool m_passcodeVisible = false;
};
