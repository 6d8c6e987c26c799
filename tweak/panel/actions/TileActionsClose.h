#pragma once

#include "host/runtime/Runtime.h"

// A tap on a tile's close icon closes that tile.
void close(id self, SEL _cmd, id recognizer);

// Closing a tile: its contents collapse to their centres, the tiles to its right slide one place left
// into the gap, and then its app is cleared or ended and the tile area laid out again.
void closeIcon(id self, SEL _cmd, id tile);
