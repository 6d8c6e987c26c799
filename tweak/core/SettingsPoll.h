#pragma once

#include "host/runtime/Runtime.h"

// One tick of the one-second settings poll, added to SpringBoard: keeps the status item's visibility and
// image in step with the settings file.
void preferenceChangesByMe(id self, SEL _cmd);
