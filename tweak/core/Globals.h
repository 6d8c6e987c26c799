#pragma once

#include "host/runtime/Runtime.h"

#include <string>
#include <vector>

class UIWindow;
class LSStatusBarItem;

// The process-wide state of the SpringBoard side. Views are not kept here: every part finds them again
// by tag in the overlay window.
extern id Spring;                          // the SpringBoard application object
extern Ref<UIWindow> window;               // the overlay window
extern Ref<UIWindow> window1;              // SpringBoard's status-bar window
extern Ref<LSStatusBarItem> statusbaritem; // the status item
extern std::vector<std::string> datas;     // badged apps, newest first, each once
extern CGFloat badgeHeight;                // height of the first home-screen badge seen; 0 until then

extern bool locked; // the display is off
extern bool isShow; // the panel is shown

// The settings poll's remembered values of enable, hide, hide_t and badge.
extern bool lastEnable;
extern bool lastHide;
extern bool lastTempor;
extern bool lastSwitcher;

extern bool needToPulse;

extern long last;     // the device orientation last acted on; -1 until the first
extern CGFloat lastx; // the status icon's x at the last placement of the panel
