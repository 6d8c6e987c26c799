#pragma once

#include "host/runtime/Runtime.h"

// SBLockScreenViewController, told of the display and the unlock. While the display is off (`locked`)
// the status item holds still and its glow is stopped; the panel closes as the display goes dark.
void lockScreenHandleDisplayTurnedOff(id self, SEL _cmd);
extern void (*previousLockScreenHandleDisplayTurnedOff)(id, SEL);
// The form without argument is the one SpringBoard uses before iOS 8; from 8.0 it only passes on.
void lockScreenHandleDisplayTurnedOn(id self, SEL _cmd);
extern void (*previousLockScreenHandleDisplayTurnedOn)(id, SEL);
void lockScreenHandleDisplayTurnedOnWithContext(id self, SEL _cmd, id context);
extern void (*previousLockScreenHandleDisplayTurnedOnWithContext)(id, SEL, id);

// The user is being let in. The panel closes, and an app picked from a tile while the device was locked
// comes to the front.
void lockScreenPrepareForUIUnlock(id self, SEL _cmd);
extern void (*previousLockScreenPrepareForUIUnlock)(id, SEL);
