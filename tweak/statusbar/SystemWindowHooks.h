#pragma once

#include "host/runtime/Runtime.h"

// A banner about to show closes the panel first; the banner always shows.
void bannerControllerPresentBannerForContextReason(id self, SEL _cmd, id context, int reason);
extern void (*previousBannerControllerPresentBannerForContextReason)(id, SEL, id, int);

// Every window of SpringBoard, the overlay window included, gets a secure context, so that it shows
// and takes touches above the lock screen.
BOOL windowShouldCreateContextAsSecure(id self, SEL _cmd);
extern BOOL (*previousWindowShouldCreateContextAsSecure)(id, SEL);

// Every touch on the status bar counts as a return to it.
BOOL statusBarTouchShouldProduceReturnEvent(id self, SEL _cmd);
extern BOOL (*previousStatusBarTouchShouldProduceReturnEvent)(id, SEL);
