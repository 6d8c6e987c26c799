/*
 * Shows one banner at a time and takes it down by a timer. m_current and m_dismissal change
 * together, and the screens are refreshed after each change.
 */
#include "host/springboard/SBBannerController.h"

#include "host/springboard/SBUIBannerContext.h"
#include "host/springboard/Screens.h"
#include "host/springboard/SpringBoardClass.h"

TRIVELA_SPRINGBOARD_CLASS(SBBannerController, [](ClassBuilder<SBBannerController>& cls) {
    cls.classMethod<&SBBannerController::sharedInstance>("sharedInstance");
    cls.method<&SBBannerController::presentBannerForContextReason>("_presentBannerForContext:reason:");
});

Ref<SBBannerController> SBBannerController::sharedInstance() {
    static Ref<SBBannerController> shared = alloc<SBBannerController>();
    return shared;
}

Ref<SBUIBannerContext> SBBannerController::currentBanner() const {
    return m_current;
}

void SBBannerController::presentBannerForContextReason(const id& context, int) {
    Ref<SBUIBannerContext> banner = cast<SBUIBannerContext>(context);
    // A context of another kind leaves the shown banner and its timer alone.
    if (!banner)
        return;
    RunLoop& loop = RunLoop::main();
    // Without this, a banner shown 3 seconds after another would be dismissed by the old timer
    // after 2 seconds instead of 5.
    loop.cancel(m_dismissal);
    m_current = banner;
    m_dismissal = loop.scheduleAfter(bannerDuration, [this] { dismissBanner(); });
    screens::refresh();
}

void SBBannerController::dismissBanner() {
    m_current = nullptr;
    m_dismissal = RunLoop::EventId::None;
    screens::refresh();
}
