#pragma once

#include "host/runtime/Runtime.h"

#include <string>

// Listens to SpringBoard's biometric event monitor while a panel has its Touch ID page, drives the page's
// glyph from the events and unlocks the panel on a match. Events count only while the panel is shown and
// the Touch ID page is in front. One instance serves the whole process.
class TrivelaTouchIDController : public NSObject {
    TRIVELA_OBJECT(TrivelaTouchIDController, NSObject)
public:
    static Ref<TrivelaTouchIDController> sharedInstance();

    // The glyph of the panel's Touch ID page; nil without one.
    id fingerPrint() const;
    void resetFinger();
    void scan();
    // A match: fingerprints stop counting, and the panel unlocks when the glyph's done animation ends.
    void done();
    // A sensor failure: the shimmer stops and the page's message says so.
    void fail(const std::string& message);
    void biometricEventMonitorHandleBiometricEvent(const id& monitor, NSUInteger event);

    // Subscribes once and turns matching on; stopping restores the monitor's matching as it was before.
    void startMonitoring();
    void stopMonitoring();

private:
    void setGlyphState(NSInteger state, std::function<void()> completion = {});

    bool m_isMonitoring = false;
    bool m_previousMatchingSetting = false;
};
