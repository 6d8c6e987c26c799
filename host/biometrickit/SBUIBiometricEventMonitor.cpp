/*
 * Gates fingerprint events and passes them on to observers. The order of calls matters: the sensor
 * flag and setMatchingEnabled must both be set before startMatching, which otherwise returns
 * without effect and is not remembered. The sensor flag is shared by the whole process, while the
 * observers and the two matching flags belong to the instance.
 */
#include "host/biometrickit/SBUIBiometricEventMonitor.h"

#include <algorithm>

TRIVELA_CLASS(SBUIBiometricEventMonitor, [](ClassBuilder<SBUIBiometricEventMonitor>& cls) {
    cls.classMethod<&SBUIBiometricEventMonitor::sharedInstance>("sharedInstance");
    cls.method<&SBUIBiometricEventMonitor::isMatchingEnabled>("isMatchingEnabled");
    cls.method<&SBUIBiometricEventMonitor::addObserver>("addObserver:");
    cls.method<&SBUIBiometricEventMonitor::removeObserver>("removeObserver:");
    cls.method<&SBUIBiometricEventMonitor::setMatchingEnabled>("_setMatchingEnabled:");
    cls.method<&SBUIBiometricEventMonitor::startMatching>("_startMatching");
});

namespace {

bool s_hardwarePresent = false;

} // namespace

Ref<SBUIBiometricEventMonitor> SBUIBiometricEventMonitor::sharedInstance() {
    static Ref<SBUIBiometricEventMonitor> shared = alloc<SBUIBiometricEventMonitor>();
    return shared;
}

void SBUIBiometricEventMonitor::setHardwarePresent(bool present) {
    s_hardwarePresent = present;
}

void SBUIBiometricEventMonitor::addObserver(const id& observer) {
    if (!observer)
        return;
    // Entries whose object has died are dropped here and in removeObserver, so they do not pile
    // up.
    std::erase_if(m_observers, [](const Weak<NSObject>& entry) { return !entry; });
    auto same = [&](const Weak<NSObject>& entry) { return entry.get() == observer.get(); };
    if (std::none_of(m_observers.begin(), m_observers.end(), same))
        m_observers.emplace_back(observer);
}

void SBUIBiometricEventMonitor::removeObserver(const id& observer) {
    std::erase_if(m_observers,
                  [&](const Weak<NSObject>& entry) { return !entry || entry.get() == observer.get(); });
}

void SBUIBiometricEventMonitor::setMatchingEnabled(BOOL enabled) {
    m_matchingEnabled = enabled;
    // Enabling again does not resume the reading; startMatching has to be called once more.
    if (!enabled)
        m_matching = false;
}

void SBUIBiometricEventMonitor::startMatching() {
    if (!s_hardwarePresent || !m_matchingEnabled)
        return;
    m_matching = true;
}

bool SBUIBiometricEventMonitor::deliverEvent(NSUInteger event) {
    // The sensor flag is tested again because setHardwarePresent(false) leaves m_matching as it
    // was.
    if (!s_hardwarePresent || !m_matching || event > lastEvent)
        return false;
    // An observer may add or remove observers, itself included, while it handles the event.
    std::vector<id> observers;
    // All live observers are locked before the first send. One that an earlier handler removes
    // still hears this event, and one added meanwhile waits for the next.
    for (const auto& entry : m_observers) {
        if (id observer = entry.lock())
            observers.push_back(observer);
    }
    id self(this);
    for (const id& observer : observers) {
        if (observer->respondsToSelector("biometricEventMonitor:handleBiometricEvent:"))
            send<void>(observer, "biometricEventMonitor:handleBiometricEvent:", self, event);
    }
    // True means the event passed the gate, even if there was no observer or none responds to the
    // selector.
    return true;
}
