#pragma once

#include "host/runtime/Runtime.h"

// A tap on a tile closes the panel and opens the tile's app; while the device is locked it raises the
// device passcode screen instead and leaves the app in openThisApp for the unlock hook.
void tapPressEvent(id self, SEL _cmd, id recognizer);
