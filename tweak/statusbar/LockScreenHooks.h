#pragma once

#include "host/runtime/Runtime.h"

// SBLockScreenViewController's prepareForUIUnlock: the user is being let in. The panel closes, and an app
// picked from a tile while the device was locked comes to the front.
void lockScreenPrepareForUIUnlock(id self, SEL _cmd);
extern void (*previousLockScreenPrepareForUIUnlock)(id, SEL);
