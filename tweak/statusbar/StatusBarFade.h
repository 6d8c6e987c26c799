#pragma once

#include "host/runtime/Runtime.h"

// The 0.1-second tick that runs while the panel is shown: the other status-bar items stay dimmed, and
// the panel follows the status icon and one-handed mode. The timer stops itself at its first tick after
// the panel has closed.
void alphaStatusBar(id self, SEL _cmd, id timer);
