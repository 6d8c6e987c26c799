#pragma once

#include "host/runtime/Runtime.h"

// SpringBoard's answers about the user's session.
class SBUserAgent : public NSObject {
    TRIVELA_OBJECT(SBUserAgent, NSObject)
public:
    static Ref<SBUserAgent> sharedUserAgent();
    BOOL deviceIsPasscodeLocked() const;
};
