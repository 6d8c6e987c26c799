#pragma once

#include "host/runtime/Runtime.h"

// The UIView category Shimmer, added to UIView when the library is loaded: a soft dark band that sweeps
// across the view every five seconds for as long as it runs.

// Masks the receiver's layer with a sweeping gradient.
void startShimmering(id self, SEL _cmd);
// Takes the mask away, and its animation with it.
void stopShimmering(id self, SEL _cmd);
