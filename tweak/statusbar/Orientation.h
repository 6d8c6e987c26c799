#pragma once

#include "host/runtime/Runtime.h"

#include <string>

// The overlay window turns with the device by hand, and cards mode finds a snapshot per orientation.
void trivelaWillRotate(id self, SEL _cmd, id notification);
id imageForOrientationPath(id self, SEL _cmd, int orientation, std::string directory);
