#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/runtime/Runtime.h"

// The other status-bar items while the panel is open: dimmed at the opening, kept so by the fade timer.
constexpr CGFloat dimmedItemAlpha = 0.3;

// The overlay window between idle (transparent, touches pass through) and open (panel built, screen
// behind dimmed, touches taken). Every opening starts a new panel generation: a closing's completion
// tears down only the panel it closed, so an opening that comes while a closing still runs (an Activator
// event finds isShow already NO) takes the old views away at once and keeps its own.
void tap(id self, SEL _cmd);
void dismisTrivelaUI(id self, SEL _cmd);
// Takes the long-press menu away: the panel back to gheight, then the menu's views go.
void dismissRequest(id self, SEL _cmd);
