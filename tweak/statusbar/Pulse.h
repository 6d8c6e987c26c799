#pragma once

#include "host/runtime/Runtime.h"

// Ends the status item's glow and restores its view; the pulse timer stops at its next tick.
void removePulse(id self, SEL _cmd);
