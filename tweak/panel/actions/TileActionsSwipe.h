#pragma once

#include "host/runtime/Runtime.h"

// Dragging a tile up or down (only without `close`): the tile follows the finger vertically; released
// with its top below the middle of the tile area, or its bottom above it, it flies off and closes;
// otherwise it springs back. A sideways drag, or one while the area scrolls, belongs to the scroll view.
void swipeToClose(id self, SEL _cmd, id recognizer);
