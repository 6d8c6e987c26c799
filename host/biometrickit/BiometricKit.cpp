/*
 * Offers one manager, made on first use, to the runtime; its delegate is fetched from the shared
 * event monitor on each call, not stored.
 */
#include "host/biometrickit/BiometricKit.h"

#include "host/biometrickit/SBUIBiometricEventMonitor.h"

TRIVELA_CLASS(BiometricKit, [](ClassBuilder<BiometricKit>& cls) {
    cls.classMethod<&BiometricKit::manager>("manager");
    cls.method<&BiometricKit::delegate>("delegate");
});

Ref<BiometricKit> BiometricKit::manager() {
    static Ref<BiometricKit> shared = alloc<BiometricKit>();
    return shared;
}

id BiometricKit::delegate() const {
    return id(SBUIBiometricEventMonitor::sharedInstance());
}
