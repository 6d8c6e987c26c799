#pragma once

#include "host/runtime/Runtime.h"

// One tick of the one-second settings poll, added to SpringBoard: keeps the status item's visibility and
// image in step with the settings file.
void preferenceChangesByMe(id self, SEL _cmd);

// The status item's visibility rule: shown with `enable`, never with `hide`, and with `hide_t` only while
// some app counts as badged.
void applyStatusItemVisibility(const id& springBoard, bool enable, bool hide, bool hideWithoutBadges);
