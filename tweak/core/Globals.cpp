/*
 * Gives each shared variable its one definition and its value at load. These values describe a
 * closed panel, a display that is on, no edit or drag under way, and no app waiting to open.
 */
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

// They start as NO, which is also how an absent key reads, so the first poll acts only on settings
// that are YES.
bool lastEnable = false;
bool lastHide = false;
bool lastTempor = false;
bool lastSwitcher = false;

bool needToPulse = false;
// Full alpha with a negative step: the first pulse step has to fade.
CGFloat co = 1.0;
CGFloat per = -0.05;

long last = -1;
CGFloat lastx = 0;
bool lastReachability = false;

// Locked until the first unlock: with "everyoff" a boot or a respring counts as a display-off.
bool needPasscode = true;
CGFloat gheight = 0;
CGFloat lastGheight = 0;

CGFloat ss = 0, mm = 0, hh = 0;
CGFloat lastRotation = 0, lastRotation1 = 0, lastRotation2 = 0;

bool isEditing = false;
bool isSliding = false;
bool sliding = false;
CGPoint startPoint;
CGPoint endPoint;
CGFloat firstLocation = 0;
bool okay = false;
std::string openThisApp;
bool requireFinger = false;
CGFloat lastHeight = 0;
CGFloat lastHeight1 = 0;
