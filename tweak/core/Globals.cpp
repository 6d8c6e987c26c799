#include "tweak/core/Globals.h"

#include "host/libstatusbar/LSStatusBarItem.h"
#include "host/uikit/UIWindow.h"

id Spring;
Ref<UIWindow> window;
Ref<UIWindow> window1;
Ref<LSStatusBarItem> statusbaritem;
std::vector<std::string> datas;
CGFloat badgeHeight = 0;

bool locked = false;
bool isShow = false;

bool lastEnable = false;
bool lastHide = false;
bool lastTempor = false;
bool lastSwitcher = false;

bool needToPulse = false;

long last = -1;
CGFloat lastx = 0;
