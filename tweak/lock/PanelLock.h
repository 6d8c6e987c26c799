#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/runtime/Runtime.h"

class UIView;

// Whether this opening asks to be unlocked: `where` sets needPasscode, except "everyoff", which the
// display-off hook sets.
void decidePanelLock();
// The lock pages are built when the opening is locked, `pass` is on and a passcode is stored.
bool panelLockApplies();
// Puts the lock pages in front of the tiles in the container and answers the panel's height, that of the
// page in front.
CGFloat addLockPages(const Ref<UIView>& container, int tileCount, CGFloat tileHeight);
