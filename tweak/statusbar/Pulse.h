#pragma once

#include "host/runtime/Runtime.h"

// The status item's glow, fading in and out while apps are badged: started, stepped and stopped.
void makePulse(id self, SEL _cmd, id color);
void pulse(id self, SEL _cmd, id timer);
// Ends the glow and restores the status item's view; the timer stops at its next tick.
void removePulse(id self, SEL _cmd);
