#pragma once

#include "host/runtime/Runtime.h"

#include <string>

// The hardware questions, added to SpringBoard. Nothing is cached: every call asks the kernel again.
std::string getSysInfoByName(id self, SEL _cmd, const char* name);
std::string modelIdentifier(id self, SEL _cmd);
BOOL hasTouchID(id self, SEL _cmd);
BOOL hasBigScreen(id self, SEL _cmd);

// The system runs only on iPads: elsewhere SpringBoard launches as usual and every hook only passes on.
bool systemRunsOnThisDevice();
