#pragma once

#include "host/runtime/Runtime.h"

// Builds the whole panel in the overlay window at each opening, from the status item view that was
// tapped: the bubble and the panel that grow out of the status icon, the icon's copy above them, the tile
// area with one tile per listed app (or the empty text), the page dots and, when the opening is locked,
// the lock pages. Does nothing while the panel is shown.
void prepareUI(id self, SEL _cmd, id itemView);
