/*
 * Connects the extension to SpringBoard at load by replacing methods of system classes and adding
 * new ones to them. A replaced method's old implementation is kept in a "previous" pointer,
 * through which the replacement can still reach the system's behaviour. An added method becomes
 * reachable by message, which is how separate parts of the extension call each other through the
 * SpringBoard object. Two constructors run in the order of their numbers, first the table and then
 * the badge list.
 */
#include "tweak/badges/AppDotFade.h"
#include "tweak/badges/IconBadgeView.h"
#include "tweak/badges/IconViewDot.h"
#include "tweak/core/DeviceCapabilities.h"
#include "tweak/core/Globals.h"
#include "tweak/core/SettingsPoll.h"
#include "tweak/core/StartUp.h"
#include "tweak/lock/FingerprintGlyphPacing.h"
#include "tweak/lock/Keypad.h"
#include "tweak/lock/UnlockFlow.h"
#include "tweak/panel/PanelLayout.h"
#include "tweak/panel/PanelOpenClose.h"
#include "tweak/panel/actions/TileActionsClose.h"
#include "tweak/panel/actions/TileActionsEditMode.h"
#include "tweak/panel/actions/TileActionsLongPress.h"
#include "tweak/panel/actions/TileActionsMenu.h"
#include "tweak/panel/actions/TileActionsOpen.h"
#include "tweak/panel/actions/TileActionsSwipe.h"
#include "tweak/panel/tiles/LiveClock.h"
#include "tweak/statusbar/LockScreenHooks.h"
#include "tweak/statusbar/MenuButtonHooks.h"
#include "tweak/statusbar/Orientation.h"
#include "tweak/statusbar/Pulse.h"
#include "tweak/statusbar/StatusBarFade.h"
#include "tweak/statusbar/StatusItemView.h"
#include "tweak/statusbar/SystemWindowHooks.h"

// The library's two load-time initialisers. Nothing else runs at load: no settings are read and no view is
// built until SpringBoard has launched. The load step checks nothing: a class or method missing on this
// system is the hooking platform's business.

namespace {

// R and A are deduced from both function pointers, so a replacement that differs in signature from
// its previous pointer does not compile. Neither is checked against the real method, so the
// selector and the signature have to be matched by hand.
template <class R, class... A>
void hook(const char* className, SEL selector, R (*replacement)(id, SEL, A...),
          R (**previous)(id, SEL, A...)) {
    MSHookMessageEx(objc_getClass(className), selector, replacement, previous);
}

// The types string is the Objective-C encoding of imp: the return type, then self (@), _cmd (:)
// and the arguments. The compiler does not compare it with imp, so the two must change together.
template <class R, class... A>
void add(const char* className, SEL selector, R (*imp)(id, SEL, A...), const char* types) {
    // This overrides an inherited method, but leaves alone one that the class itself already
    // implements, so a new selector must not clash with the class's own.
    class_addMethod(objc_getClass(className), selector, imp, types);
}

__attribute__((constructor(101))) void installHookTable() {
    hook("SpringBoard", "applicationDidFinishLaunching:", &applicationDidFinishLaunching,
         &previousApplicationDidFinishLaunching);
    // The selectors below are looked up by name at run time. The settings poll sends removePulse
    // and checkBadges, and the Activator listener sends trivela, tap and dismisTrivelaUI, so
    // renaming one here means changing its senders too.
    add("SpringBoard", "removePulse", &removePulse, "v@:");
    add("SpringBoard", "makePulse:", &makePulse, "v@:@");
    add("SpringBoard", "pulse:", &pulse, "v@:@");
    // The c is a signed char, one of the forms BOOL takes; the settings poll reads this answer as
    // BOOL.
    add("SpringBoard", "checkBadges", &checkBadges, "c@:");
    add("SpringBoard", "trivelaWillRotate:", &trivelaWillRotate, "v@:@");
    // Read from the left, @@:* returns an object and takes a C string, so a sender must pass a
    // char pointer here and not a string object.
    add("SpringBoard", "getSysInfoByName:", &getSysInfoByName, "@@:*");
    add("SpringBoard", "modelIdentifier", &modelIdentifier, "@@:");
    add("SpringBoard", "hasTouchID", &hasTouchID, "c@:");
    add("SpringBoard", "hasBigScreen", &hasBigScreen, "c@:");
    add("SpringBoard", "preferenceChangesByMe", &preferenceChangesByMe, "v@:");
    // B is the C++ bool, unlike the c of the BOOL answers above.
    add("SpringBoard", "isTrivela:", &isTrivela, "B@:@");
    add("SpringBoard", "getForeGround:", &getForeGround, "@@:i");
    add("SpringBoard", "statusBarItemViews", &statusBarItemViews, "@@:");
    add("SpringBoard", "trivela", &trivela, "@@:");
    add("SpringBoard", "dismisTrivelaUI", &dismisTrivelaUI, "v@:");
    // The argument codes follow the parts of the selector: i for the orientation, then @ for the
    // path.
    add("SpringBoard", "imageForOrientation:path:", &imageForOrientationPath, "@@:i@");
    add("SpringBoard", "prepareUI:", &prepareUI, "v@:@");
    add("SpringBoard", "unlockTap:", &unlockTap, "v@:@");
    add("SpringBoard", "dismisTrivelaUIorDelete:", &dismisTrivelaUIorDelete, "v@:@");
    add("SpringBoard", "tapNumber:", &tapNumber, "v@:@");
    add("SpringBoard", "tryAgain:", &tryAgain, "v@:@");
    // Four colons in the selector, four arguments after self and _cmd: one object and three ints.
    add("SpringBoard", "animateError:duration:first:sign:", &animateErrorDurationFirstSign, "v@:@iii");
    add("SpringBoard", "usePasscode", &usePasscode, "v@:");
    add("SpringBoard", "useTochID", &useTochID, "v@:");
    add("SpringBoard", "liveClock", &liveClock, "v@:");
    add("SpringBoard", "DegreesToRadians:", &DegreesToRadians, "d@:d");
    add("SpringBoard", "DegreesToNumber:", &DegreesToNumber, "@@:d");
    add("SpringBoard", "swipeToClose:", &swipeToClose, "v@:@");
    add("SpringBoard", "close:", &close, "v@:@");
    add("SpringBoard", "closeIcon:", &closeIcon, "v@:@");
    add("SpringBoard", "tapPressEvent:", &tapPressEvent, "v@:@");
    add("SpringBoard", "longPressEvent:", &longPressEvent, "v@:@");
    // The namespace is needed because Globals.h declares a flag that is also called okay;
    // unqualified, the name would mean that variable.
    add("SpringBoard", "okay", &tileActions::okay, "v@:");
    add("SpringBoard", "dismissRequest", &dismissRequest, "v@:");
    add("SpringBoard", "tap", &tap, "v@:");
    add("SpringBoard", "alphaStatusBar:", &alphaStatusBar, "v@:@");
    add("SpringBoard", "unlockTrivela:", &unlockTrivela, "v@:i");
    hook("UIStatusBarItemView", "setUserInteractionEnabled:", &itemViewSetUserInteractionEnabled,
         &previousItemViewSetUserInteractionEnabled);
    // The same function as on SpringBoard, added again so that an item view can be asked directly.
    add("UIStatusBarItemView", "isTrivela:", &isTrivela, "B@:@");
    hook("UIStatusBarItemView", "initWithItem:data:actions:style:", &itemViewInitWithItem,
         &previousItemViewInitWithItem);
    // This one belongs to SBUIController, so it has to be sent to that object and not to Spring.
    // Without a colon it carries no value.
    add("SBUIController", "setEditing", &setEditing, "v@:");
    hook("SBUIController", "clickedMenuButton", &uiControllerClickedMenuButton,
         &previousUIControllerClickedMenuButton);
    hook("SBUIController", "handleMenuDoubleTap", &uiControllerHandleMenuDoubleTap,
         &previousUIControllerHandleMenuDoubleTap);
    hook("SBBannerController",
         "_presentBannerForContext:reason:", &bannerControllerPresentBannerForContextReason,
         &previousBannerControllerPresentBannerForContextReason);
    // Hooked on UIWindow itself, so the replacement also answers for the system's windows, not
    // just for the overlay window.
    hook("UIWindow", "_shouldCreateContextAsSecure", &windowShouldCreateContextAsSecure,
         &previousWindowShouldCreateContextAsSecure);
    hook("SBLockScreenViewController", "_handleDisplayTurnedOff", &lockScreenHandleDisplayTurnedOff,
         &previousLockScreenHandleDisplayTurnedOff);
    hook("SBLockScreenViewController", "_handleDisplayTurnedOn", &lockScreenHandleDisplayTurnedOn,
         &previousLockScreenHandleDisplayTurnedOn);
    // The colon makes this a different selector from the one before it, so it needs its own
    // replacement, with one more argument, and its own previous pointer.
    hook("SBLockScreenViewController", "_handleDisplayTurnedOn:", &lockScreenHandleDisplayTurnedOnWithContext,
         &previousLockScreenHandleDisplayTurnedOnWithContext);
    hook("SBLockScreenViewController", "prepareForUIUnlock", &lockScreenPrepareForUIUnlock,
         &previousLockScreenPrepareForUIUnlock);
    hook("UIStatusBar", "_touchShouldProduceReturnEvent", &statusBarTouchShouldProduceReturnEvent,
         &previousStatusBarTouchShouldProduceReturnEvent);
    hook("SBIconBadgeView", "init", &badgeViewInit, &previousBadgeViewInit);
    hook("SBIconBadgeView", "_resizeForTextImage:", &badgeViewResizeForTextImage,
         &previousBadgeViewResizeForTextImage);
    hook("SBIconView", "_updateAccessoryViewWithAnimation:", &iconViewUpdateAccessoryViewWithAnimation,
         &previousIconViewUpdateAccessoryViewWithAnimation);
    hook("PKFingerprintGlyphView", "_setProgress:withDuration:forShapeLayerAtIndex:", &fingerprintSetProgress,
         &previousFingerprintSetProgress);
    hook("SBApplication", "willActivate", &applicationWillActivate, &previousApplicationWillActivate);
    hook("SBApplication", "willAnimateDeactivation:", &applicationWillAnimateDeactivation,
         &previousApplicationWillAnimateDeactivation);
}

// Assigning a fresh vector drops whatever the list held, so this belongs at load, before any badge
// has been recorded.
__attribute__((constructor(102))) void createBadgeList() {
    datas = std::vector<std::string>();
}

} // namespace
