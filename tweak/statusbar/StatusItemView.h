#pragma once

#include "host/runtime/Runtime.h"

#include <vector>

// Finding the status item's view among the status bar's item views, and the badge set's one question.

BOOL checkBadges(id self, SEL _cmd);
BOOL isTrivela(id self, SEL _cmd, id view);
id getForeGround(id self, SEL _cmd, int index);
std::vector<id> statusBarItemViews(id self, SEL _cmd);
id trivela(id self, SEL _cmd);

// Hooks of UIStatusBarItemView: every item view stays interactive, and the status item's view answers a tap.
void itemViewSetUserInteractionEnabled(id self, SEL _cmd, BOOL enabled);
extern void (*previousItemViewSetUserInteractionEnabled)(id, SEL, BOOL);
id itemViewInitWithItem(id self, SEL _cmd, id item, id data, int actions, id style);
extern id (*previousItemViewInitWithItem)(id, SEL, id, id, int, id);
