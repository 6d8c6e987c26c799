#pragma once

#include "host/runtime/Runtime.h"

// The badge dot: a small tinted image at the top right of a badged icon, drawn in place of SpringBoard's
// hidden badge. It appears with the badge, fades with it and goes away when the badge goes.
inline constexpr NSInteger badgeDotTag = 1953;

// Hook of SBIconView's accessory update; the animated flag is not used.
void iconViewUpdateAccessoryViewWithAnimation(id self, SEL _cmd, BOOL animated);
extern void (*previousIconViewUpdateAccessoryViewWithAnimation)(id, SEL, BOOL);
