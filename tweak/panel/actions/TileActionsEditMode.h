#pragma once

#include "host/runtime/Runtime.h"

class UIView;

// Opens every tile's close icon into a circle of diameter badgeHeight - 4 centred on the tile's (4, 4),
// or closes it back into a point there.
void animateCloseIcons(const Ref<UIView>& tileArea, bool shown);
// One close icon open at once, without the animation: a tile whose views are made during edit mode.
void openCloseIcon(const Ref<UIView>& icon);

// Leaves edit mode (added to SBUIController, sent by the menu-button hooks).
void setEditing(id self, SEL _cmd);
