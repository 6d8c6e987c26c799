#pragma once

#include "host/runtime/Runtime.h"

// Moving between the lock pages, and the unlock itself. Each panel height change follows the panel
// resize rule.

// The ask page's unlock button: the ask page slides away below the page that unlocks first.
void unlockTap(id self, SEL _cmd, id button);
// The keypad's "touch ID" button: the Touch ID page slides in from the right and fingerprints count.
void useTochID(id self, SEL _cmd);
// The Touch ID page's passcode button: the keypad slides in from the left; fingerprints stop counting.
void usePasscode(id self, SEL _cmd);
// The passcode or the fingerprint was accepted on the page with this tag: the page slides down out of the
// panel, the panel takes its tiles' height and the tiles show. The next opening is unlocked until the
// lock policy says otherwise.
void unlockTrivela(id self, SEL _cmd, int pageTag);
