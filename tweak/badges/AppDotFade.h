#pragma once

#include "host/runtime/Runtime.h"

// Hooks of SBApplication: an app's badge dot fades out while the app is in front and back in as it leaves.
void applicationWillActivate(id self, SEL _cmd);
extern void (*previousApplicationWillActivate)(id, SEL);
void applicationWillAnimateDeactivation(id self, SEL _cmd, BOOL animated);
extern void (*previousApplicationWillAnimateDeactivation)(id, SEL, BOOL);
