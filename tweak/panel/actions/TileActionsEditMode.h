#pragma once

#include "host/runtime/Runtime.h"

class UIView;

// Opens every tile's close icon into a circle of diameter badgeHeight - 4 centred on the tile's (4, 4),
// or closes it back into a point there.
void animateCloseIcons(const Ref<UIView>& tileArea, bool shown);

// Leaves edit mode (added to SBUIController, sent by the menu-button hooks).
void setEditing(id self, SEL _cmd);
