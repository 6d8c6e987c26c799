#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/runtime/Runtime.h"

class UIView;

// Whether this opening asks to be unlocked: `where` sets needPasscode at every opening, except
// "everyoff", which only the display turning off sets.
void decidePanelLock();
// The display turned off: with `where` "everyoff" the next opening is locked.
void lockAfterDisplayOff();
// The lock pages are built when the opening is locked, `pass` is on and a passcode is stored.
bool panelLockApplies();
// Hides the tiles and puts the lock pages into the container, the one that unlocks first in front (or the
// ask page before it). Answers the panel's height, that of the page in front.
CGFloat addLockPages(const id& springBoard, const Ref<UIView>& container, int tileCount);
