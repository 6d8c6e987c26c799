/*
 * Brings SpringBoard's own screens in line with the current state, and holds the helpers for
 * building them. Controllers change their state first and then call refresh, which passes on no
 * details: each screen's update has to work out for itself what to show. The helpers make windows
 * and labels, turn windows to the interface orientation and find an app's saved snapshot.
 */
#include "host/springboard/Screens.h"

#include "host/springboard/BannerScreen.h"
#include "host/springboard/DisplayOffScreen.h"
#include "host/springboard/FolderScreen.h"
#include "host/springboard/FrontAppScreen.h"
#include "host/springboard/LockScreen.h"
#include "host/springboard/SBApplication.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SBUIController.h"
#include "host/springboard/SBWorkspace.h"
#include "host/springboard/SpringBoard.h"
#include "host/springboard/SwitcherScreen.h"
#include "host/uikit/UIApplication.h"
#include "host/uikit/UIImage.h"
#include "host/uikit/UIInterfaceOrientation.h"
#include "host/uikit/UILabel.h"
#include "host/uikit/UIScreen.h"

#include <vector>

namespace screens {

namespace {

NSInteger interfaceOrientation() {
    Ref<UIApplication> application = UIApplication::sharedApplication();
    // With no application object the answer is 1, which is upright portrait in UIKit's numbering.
    return application ? application->statusBarOrientation() : 1;
}

// The exact orientation's snapshot first, then the one of the same shape that every app has.
std::vector<std::string> snapshotNames() {
    switch (interfaceOrientation()) {
    case 2:
        return {"PortraitUpsideDown", "Portrait"};
    case 3:
        return {"LandscapeLeft", "Landscape"};
    case 4:
        return {"LandscapeRight", "Landscape"};
    default:
        return {"Portrait"};
    }
}

// Black items over an app in front, white over the wallpaper, the lock screen and the switcher.
void updateStatusBarStyle() {
    Ref<SpringBoard> springBoard = SpringBoard::shared();
    if (!springBoard)
        return;
    // An app stays the front application while the device is locked or the switcher is up, so
    // being in front is not enough.
    const bool overApp = SBWorkspace::shared().frontApplication() &&
                         !SBLockScreenManager::sharedInstance()->isUILocked() &&
                         !SBUIController::sharedInstance()->isAppSwitcherShowing();
    springBoard->setStatusBarStyle(overApp ? UIStatusBarStyleDefault : UIStatusBarStyleLightContent);
}

} // namespace

// One transition can call this more than once: SBWorkspace::activate refreshes as the old app
// leaves and again when the new one is in front. Updates must therefore bear repeating.
void refresh() {
    // An app in front leaves no folder open behind it.
    if (SBWorkspace::shared().frontApplication())
        FolderScreen::shared().close();
    FrontAppScreen::shared().update();
    SwitcherScreen::shared().update();
    BannerScreen::shared().update();
    LockScreen::shared().update();
    DisplayOffScreen::shared().update();
    updateStatusBarStyle();
}

Ref<UIWindow> makeWindow(UIWindowLevel level) {
    Ref<UIWindow> window = alloc<UIWindow>();
    window->initWithFrame(UIScreen::mainScreen()->portraitBounds());
    window->setWindowLevel(level);
    // A window starts without touches; a screen that wants them has to turn interaction on.
    window->setUserInteractionEnabled(NO);
    // SBLockScreenManager::lockUI leaves only secure contexts shown, so the window needs one to be
    // seen while the device is locked.
    window->setCreatesSecureContext(true);
    return window;
}

bool isLandscape() {
    return UIInterfaceOrientationIsLandscape(interfaceOrientation());
}

void orient(UIWindow& window) {
    CGRect screen = UIScreen::mainScreen()->portraitBounds();
    // The size is in the window's own, turned coordinates: on a 320 by 568 screen, landscape
    // bounds are 568 by 320, and the quarter turn lays them over the screen again.
    CGSize size = isLandscape() ? CGSizeMake(screen.size.height, screen.size.width) : screen.size;
    window.setTransform(
        CGAffineTransformMakeRotation(rotationAngleForInterfaceOrientation(interfaceOrientation())));
    // Bounds and center are set instead of the frame, which UIKit leaves undefined under a
    // transform that is not the identity.
    window.setBounds(CGRectMake(0, 0, size.width, size.height));
    window.setCenter(CGPointMake(CGRectGetMidX(screen), CGRectGetMidY(screen)));
}

Ref<UILabel> makeLabel(CGRect frame, const std::string& font, CGFloat size) {
    Ref<UILabel> label = alloc<UILabel>();
    label->initWithFrame(frame);
    label->setFont(UIFont::fontWithNameSize(font, size));
    label->setTextColor(UIColor::whiteColor());
    label->setTextAlignment(NSTextAlignmentCenter);
    return label;
}

Ref<UIImage> snapshotImage(const std::string& bundleIdentifier) {
    const std::string folder = SBApplication::snapshotBasePath + "/" + bundleIdentifier;
    const std::string suffix = UIScreen::mainScreen()->scale() > 1 ? "@2x" : "";
    for (const std::string& name : snapshotNames()) {
        const std::string stem = folder + "/UIApplicationAutomaticSnapshotDefault-" + name;
        // The name matters more than the scale. For orientation 3 at scale 2 the endings tried are
        // LandscapeLeft@2x, LandscapeLeft, Landscape@2x and Landscape, and the first image that
        // loads is returned.
        for (const std::string& scale : {suffix, std::string()}) {
            if (Ref<UIImage> image = UIImage::imageWithContentsOfFile(stem + scale + ".png"))
                return image;
        }
    }
    return nullptr;
}

} // namespace screens
