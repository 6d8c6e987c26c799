#pragma once

#include "host/runtime/Runtime.h"

// The Touch ID framework's entry point. Code outside SpringBoard's own finds SpringBoard's biometric event
// monitor as the delegate of its manager.
class BiometricKit : public NSObject {
    TRIVELA_OBJECT(BiometricKit, NSObject)
public:
    static Ref<BiometricKit> manager();

    id delegate() const;
};
