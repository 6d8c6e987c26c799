#pragma once

#include "host/runtime/Runtime.h"

// The 0.1-second tick that runs while the panel is shown: the other status-bar items stay dimmed. The
// timer stops itself at its first tick after the panel has closed.
void alphaStatusBar(id self, SEL _cmd, id timer);
