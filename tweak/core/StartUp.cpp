/*
 * Lets SpringBoard finish its launch, then builds what the panel needs before it can open. The
 * hook fills the globals Spring, window and statusbaritem and the remembered settings, and only
 * then starts the one-second poll and the rotation observer. SpringBoard's own object is the
 * target of the dismiss tap, the poll and the rotation notification, so it must answer those
 * selectors.
 */
#include "tweak/core/StartUp.h"

#include "host/activator/LAActivator.h"
#include "host/foundation/NSNotificationCenter.h"
#include "host/foundation/NSTimer.h"
#include "host/foundation/SystemLog.h"
#include "host/libstatusbar/LSStatusBarItem.h"
#include "host/uikit/UIColor.h"
#include "host/uikit/UIDevice.h"
#include "host/uikit/UITapGestureRecognizer.h"
#include "host/uikit/UIWindow.h"
#include "host/uikit/_UIBackdropView.h"
#include "host/uikit/_UIBackdropViewSettings.h"
#include "tweak/core/DeviceCapabilities.h"
#include "tweak/core/Globals.h"
#include "tweak/core/Identifiers.h"
#include "tweak/core/OverlayWindow.h"
#include "tweak/core/QLActivatorListener.h"
#include "tweak/core/SettingsPoll.h"
#include "tweak/core/SettingsStore.h"
#include "tweak/core/SpringBoardInterface.h"
#include "tweak/panel/PanelTags.h"

// Must point to the earlier implementation before the hook runs, because the hook calls it without
// a check.
void (*previousApplicationDidFinishLaunching)(id, SEL, id) = nullptr;

namespace {

constexpr NSInteger statusItemAlignmentRight = 2;

void recordTouchID(const id& springBoard) {
    bool touchID = send<BOOL>(springBoard, "hasTouchID");
    settingsStore::update([&](PlistDictionary& settings) {
        // Stored as the text "1" or "0", not as a boolean, and written again at each launch.
        settings.set("hasTouchID", PlistValue::string(touchID ? "1" : "0"));
    });
}

void registerListener() {
    // The function-local static keeps the listener alive after this function returns; a second
    // call would register the same object again.
    static Ref<QLActivatorListener> listener = alloc<QLActivatorListener>();
    LASharedActivator()->registerListenerForName(listener, ListenerName);
}

// Shown, transparent and inert until the panel opens: touches pass to whatever lies below.
Ref<UIWindow> buildOverlayWindow(const id& springBoard) {
    CGSize screen = springBoardInterface::portraitScreenSize();
    CGRect frame = CGRectMake(0, 0, screen.width, screen.height);
    Ref<UIWindow> overlay = alloc<UIWindow>();
    overlay->initWithFrame(frame);
    overlay->setWindowLevel(overlayWindowLevel);
    overlay->setHidden(NO);
    overlay->setBackgroundColor(UIColor::clearColor());

    auto settings = _UIBackdropViewSettingsPasscodePaddle::settingsForStyle(3900);
    Ref<_UIBackdropView> backdrop = alloc<_UIBackdropView>();
    backdrop->initWithFrameAutosizesToFitSuperviewSettings(frame, YES, settings);
    backdrop->setAlpha(0);
    backdrop->setTag(windowBackdropTag);
    overlay->addSubview(backdrop);

    // Added after the backdrop, so it lies in front of it and is the view a tap outside the
    // panel's content meets. It is invisible through its clear colour and not through alpha,
    // because UIKit gives no touches to a view whose alpha is 0.
    Ref<UIView> dismissView = alloc<UIView>();
    dismissView->initWithFrame(frame);
    dismissView->setBackgroundColor(UIColor::clearColor());
    dismissView->setTag(dismissViewTag);
    overlay->addSubview(dismissView);
    Ref<UITapGestureRecognizer> tap = alloc<UITapGestureRecognizer>();
    tap->initWithTargetAction(springBoard, "dismisTrivelaUI");
    dismissView->addGestureRecognizer(tap);

    // While this is off, hit testing skips the window with its subviews, so the dismiss tap cannot
    // fire until something turns it on.
    overlay->setUserInteractionEnabled(NO);
    return overlay;
}

void createStatusItem() {
    Class* itemClass = NSClassFromString("LSStatusBarItem");
    statusbaritem = cast<LSStatusBarItem>(send<id>(send<id>(itemClass, "alloc"),
                                                   "initWithIdentifier:alignment:", StatusItemIdentifier,
                                                   statusItemAlignmentRight));
    send<void>(statusbaritem, "setImageDirectory:", SupportDir);
}

void readRememberedSettings() {
    // These globals hold the values last seen. The launch reads them first, then picks the status
    // image and its visibility from them, so both rest on the same reading.
    lastSwitcher = settingsStore::boolValue("badge");
    lastEnable = settingsStore::boolValue("enable");
    lastHide = settingsStore::boolValue("hide");
    lastTempor = settingsStore::boolValue("hide_t");
}

void startSettingsPoll(const id& springBoard) {
    Ref<NSTimer> poll =
        NSTimer::scheduledTimerWithTimeInterval(1.0, springBoard, "preferenceChangesByMe", nullptr, YES);
    // Runs the first check at once instead of a second from now; firing a repeating timer by hand
    // leaves its schedule as it was. The run loop holds the timer after the local reference is
    // gone.
    poll->fire();
}

void observeRotation(const id& springBoard) {
    Ref<UIDevice> device = UIDevice::currentDevice();
    // UIDevice posts orientation changes only after this call, so an observer alone would hear
    // nothing.
    device->beginGeneratingDeviceOrientationNotifications();
    NSNotificationCenter::defaultCenter()->addObserver(
        springBoard, "trivelaWillRotate:", UIDeviceOrientationDidChangeNotification, device);
}

} // namespace

void applicationDidFinishLaunching(id self, SEL _cmd, id application) {
    // Comes before the device check, so SpringBoard's own launch runs even where the rest is
    // skipped.
    previousApplicationDidFinishLaunching(self, _cmd, application);
    if (!systemRunsOnThisDevice())
        return;
    recordTouchID(self);
    registerListener();
    Spring = self;
    window = buildOverlayWindow(self);
    createStatusItem();
    readRememberedSettings();
    // Needs the item and its image directory from createStatusItem, and lastSwitcher from
    // readRememberedSettings.
    send<void>(statusbaritem, "setImageName:", std::string(lastSwitcher ? "TrivelaSwitcher" : "Trivela"));
    applyStatusItemVisibility(self, lastEnable, lastHide, lastTempor);
    startSettingsPoll(self);
    observeRotation(self);
    SystemLog::shared().log("<Trivela> Loaded!");
}
