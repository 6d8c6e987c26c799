/*
 * Holds the one-handed mode flag and tells a single observer when it changes, whether by toggling
 * or by setting it.
 */
#include "host/springboard/SBReachabilityManager.h"

#include "host/springboard/SpringBoardClass.h"

TRIVELA_CLASS_IF(SBReachabilityManager, &springboard::isSpringBoardProcessOnIOS8,
                 [](ClassBuilder<SBReachabilityManager>& cls) {
                     cls.classMethod<&SBReachabilityManager::sharedInstance>("sharedInstance");
                     cls.method<&SBReachabilityManager::reachabilityModeActive>("reachabilityModeActive");
                     cls.method<&SBReachabilityManager::toggleReachability>("toggleReachability");
                 });

Ref<SBReachabilityManager> SBReachabilityManager::sharedInstance() {
    // Keeps the static below from being made without a class; callers have to check for nil.
    if (!staticClass())
        return nullptr;
    static Ref<SBReachabilityManager> shared = alloc<SBReachabilityManager>();
    return shared;
}

void SBReachabilityManager::setReachabilityModeActive(bool active) {
    if (active == m_active)
        return;
    // Stored before the observer runs, so reachabilityModeActive already gives the new value
    // there.
    m_active = active;
    if (m_observer)
        m_observer(active);
}
