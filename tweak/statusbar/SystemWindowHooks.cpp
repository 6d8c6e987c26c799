/*
 * Closes an open panel before a banner is passed on, and answers YES to two system questions
 * without calling the previous implementations.
 */
#include "tweak/statusbar/SystemWindowHooks.h"

#include "tweak/core/Globals.h"

void (*previousBannerControllerPresentBannerForContextReason)(id, SEL, id, int) = nullptr;
BOOL (*previousWindowShouldCreateContextAsSecure)(id, SEL) = nullptr;
BOOL (*previousStatusBarTouchShouldProduceReturnEvent)(id, SEL) = nullptr;

void bannerControllerPresentBannerForContextReason(id self, SEL _cmd, id context, int reason) {
    if (isShow)
        send<void>(Spring, "dismisTrivelaUI");
    // Runs whether or not the panel was open, after any dismissal.
    callImplementation(previousBannerControllerPresentBannerForContextReason, self, _cmd, context, reason);
}

BOOL windowShouldCreateContextAsSecure(id, SEL) {
    return YES;
}

BOOL statusBarTouchShouldProduceReturnEvent(id, SEL) {
    return YES;
}
