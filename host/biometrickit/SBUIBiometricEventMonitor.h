#pragma once

#include "host/runtime/Runtime.h"

#include <vector>

// SpringBoard's source of fingerprint events. Observers hear an event only while matching is enabled and
// has been started, and only on a device with a Touch ID sensor.
class SBUIBiometricEventMonitor : public NSObject {
    TRIVELA_OBJECT(SBUIBiometricEventMonitor, NSObject)
public:
    // Events are numbered from 0 to this one.
    static constexpr NSUInteger lastEvent = 10;

    static Ref<SBUIBiometricEventMonitor> sharedInstance();
    // Whether the device has the sensor; the simulator sets it from the device's profile at boot.
    static void setHardwarePresent(bool present);

    BOOL isMatchingEnabled() const { return m_matchingEnabled; }
    // Observers are held weakly, each once, and hear events in the order they were added.
    void addObserver(const id& observer);
    void removeObserver(const id& observer);
    // Turning matching off also stops the reading that _startMatching began.
    void setMatchingEnabled(BOOL enabled);
    // Starts reading fingers; nothing while matching is off or without a sensor.
    void startMatching();
    bool isMatching() const { return m_matching; }

    // A finger on the sensor: sends biometricEventMonitor:handleBiometricEvent: through the runtime to
    // every observer that answers it. Answers whether the event was delivered: never without a sensor,
    // while not matching, or for an event above lastEvent.
    bool deliverEvent(NSUInteger event);

private:
    std::vector<Weak<NSObject>> m_observers;
    bool m_matchingEnabled = false;
    bool m_matching = false;
};
