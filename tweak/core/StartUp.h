#pragma once

#include "host/runtime/Runtime.h"

// The hook of SpringBoard's applicationDidFinishLaunching:: SpringBoard's own launch, then everything of
// the system that lives as long as SpringBoard.
void applicationDidFinishLaunching(id self, SEL _cmd, id application);
extern void (*previousApplicationDidFinishLaunching)(id, SEL, id);
