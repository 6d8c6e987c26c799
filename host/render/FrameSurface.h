#pragma once

#include "host/render/Surface.h"

// A transparent ARGB32 image surface over memory the kernel may back with huge pages. A frame at scale 2 is
// 12.6 MB that is read or written whole every frame, and with 4 KB pages the processor's prefetching stops at
// every page: streamed through 2 MB pages the same bytes move a fifth faster here. Where that memory cannot
// be had, a plain cairo image surface.
Surface frameSurface(int width, int height);
