#pragma once

#include "host/runtime/Runtime.h"

#include <functional>

// One-handed mode: the screen's content moves down so that its top comes within reach. The class exists
// from iOS 8 only.
class SBReachabilityManager : public NSObject {
    TRIVELA_OBJECT(SBReachabilityManager, NSObject)
public:
    // nil before iOS 8, where the class does not exist.
    static Ref<SBReachabilityManager> sharedInstance();

    BOOL reachabilityModeActive() const { return m_active; }
    void toggleReachability() { setReachabilityModeActive(!m_active); }
    void setReachabilityModeActive(bool active);
    // Told of every change, to move the screen's content.
    void setObserver(std::function<void(bool active)> observer) { m_observer = std::move(observer); }

private:
    bool m_active = false;
    std::function<void(bool)> m_observer;
};
