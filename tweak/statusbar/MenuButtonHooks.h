#pragma once

#include "host/runtime/Runtime.h"

// The menu button. A press the panel takes (leaving edit mode, closing the panel, or, in running-apps
// mode, opening it in place of the app switcher) goes no further; any other reaches SpringBoard.
BOOL uiControllerClickedMenuButton(id self, SEL _cmd);
extern BOOL (*previousUIControllerClickedMenuButton)(id, SEL);
BOOL uiControllerHandleMenuDoubleTap(id self, SEL _cmd);
extern BOOL (*previousUIControllerHandleMenuDoubleTap)(id, SEL);
