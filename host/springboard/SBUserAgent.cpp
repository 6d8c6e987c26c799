/*
 * Answers whether the device is locked with a passcode by asking SBLockScreenManager. It keeps no
 * state of its own, so the answer is current at each call.
 */
#include "host/springboard/SBUserAgent.h"

#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SpringBoardClass.h"

TRIVELA_SPRINGBOARD_CLASS(SBUserAgent, [](ClassBuilder<SBUserAgent>& cls) {
    cls.classMethod<&SBUserAgent::sharedUserAgent>("sharedUserAgent");
    cls.method<&SBUserAgent::deviceIsPasscodeLocked>("deviceIsPasscodeLocked");
});

Ref<SBUserAgent> SBUserAgent::sharedUserAgent() {
    static Ref<SBUserAgent> shared = alloc<SBUserAgent>();
    return shared;
}

BOOL SBUserAgent::deviceIsPasscodeLocked() const {
    return SBLockScreenManager::sharedInstance()->isPasscodeLocked();
}
