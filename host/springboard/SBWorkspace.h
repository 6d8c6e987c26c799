#pragma once

#include "host/runtime/Runtime.h"

class SBApplication;

// Which app is in front, and the transitions between apps and the home screen. Each transition tells the
// apps through the runtime (willActivate, willAnimateDeactivation:), so that hooks on them see it.
class SBWorkspace {
public:
    static SBWorkspace& shared();

    Ref<SBApplication> frontApplication() const;
    // The app waiting for the device to be unlocked before it comes to the front.
    Ref<SBApplication> pendingApplication() const;

    // Brings the app to the front, starting it when it does not run. While the lock screen is up it
    // waits, and comes to the front once the device is unlocked.
    void activate(SBApplication* application);
    void deactivateFrontApplication(BOOL animated);
    void applicationDidExit(SBApplication* application);
    void deviceDidUnlock();

private:
    Ref<SBApplication> m_front;
    Ref<SBApplication> m_pending;
};
