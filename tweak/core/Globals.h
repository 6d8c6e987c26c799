#pragma once

#include "host/coregraphics/CGGeometry.h"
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

extern bool needToPulse; // the status item glows
extern CGFloat co;       // the alpha the last pulse step gave the status item's view
extern CGFloat per;      // the signed alpha step of the pulse

extern long last;             // the device orientation last acted on; -1 until the first
extern CGFloat lastx;         // the status icon's x at the last placement of the panel
extern bool lastReachability; // one-handed mode at the last placement of the panel

extern bool needPasscode;   // the next opening is locked
extern CGFloat gheight;     // the panel's height with tiles
extern CGFloat lastGheight; // the tile area's height in cards mode; 0 until the first card

// The live clock's time and the start angles, in degrees, of its second, minute and hour hands.
extern CGFloat ss, mm, hh;
extern CGFloat lastRotation, lastRotation1, lastRotation2;

// The tiles' edit mode and drags, the menu's OK, and the app to open once the device unlocks.
extern bool isEditing;          // close icons shown
extern bool isSliding;          // a tile is being dragged vertically
extern bool sliding;            // a drag gesture on a tile, from began to ended
extern CGPoint startPoint;      // where the drag began, in overlay-window coordinates
extern CGPoint endPoint;        // where it is now
extern CGFloat firstLocation;   // the dragged tile's y when the drag began
extern bool okay;               // the menu's OK has ended every running app itself
extern std::string openThisApp; // empty when none
extern bool requireFinger;      // the Touch ID page is in front and fingerprint events count
extern CGFloat lastHeight;      // the panel's height with the Touch ID page in front
extern CGFloat lastHeight1;     // the panel's height with the passcode page in front
