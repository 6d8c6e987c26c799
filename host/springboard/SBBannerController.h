#pragma once

#include "host/foundation/RunLoop.h"
#include "host/runtime/Runtime.h"

class SBUIBannerContext;

// Notification banners at the top of the screen: one at a time, each shown for a few seconds.
class SBBannerController : public NSObject {
    TRIVELA_OBJECT(SBBannerController, NSObject)
public:
    static constexpr double bannerDuration = 5.0;

    static Ref<SBBannerController> sharedInstance();

    // Shows the banner now, in place of any shown one.
    void presentBannerForContextReason(const id& context, int reason);
    // The banner on screen, or nil.
    Ref<SBUIBannerContext> currentBanner() const;

private:
    void dismissBanner();

    Ref<SBUIBannerContext> m_current;
    RunLoop::EventId m_dismissal = RunLoop::EventId::None;
};
