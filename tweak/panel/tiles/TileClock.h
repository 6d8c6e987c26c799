#pragma once

#include "host/runtime/Runtime.h"

class UIView;

// The Clock tile's face: hour and minute hands, two centre dots and the second hand on top, in the tile
// image. Each hand pivots about the image's centre and points straight up until the live clock turns it.
void addClockHands(const Ref<UIView>& tileImage);
