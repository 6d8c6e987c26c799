#pragma once

#include "host/runtime/Runtime.h"

// The menu button: a single press goes home (or leaves the app switcher), a double press opens the app
// switcher. Each press answers whether SpringBoard acted on it.
class SBUIController : public NSObject {
    TRIVELA_OBJECT(SBUIController, NSObject)
public:
    static Ref<SBUIController> sharedInstance();

    BOOL clickedMenuButton();
    BOOL handleMenuDoubleTap();
    BOOL isAppSwitcherShowing() const { return m_switcherShowing; }
    void dismissSwitcher() { m_switcherShowing = false; }

private:
    bool m_switcherShowing = false;
};
