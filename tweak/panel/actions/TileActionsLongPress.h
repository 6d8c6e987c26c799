#pragma once

#include "host/runtime/Runtime.h"

// A long press on a tile: with `close` it toggles edit mode and the close icons; whenever edit mode is
// then off it opens the menu. Ignored while a tile is being dragged.
void longPressEvent(id self, SEL _cmd, id recognizer);
