/*
 * Turns the overlay window when the device's orientation changes, and separately loads an app's
 * snapshot picture from a directory. The turn compares the new orientation with the shared `last`,
 * which also chooses the duration, and so updates it only at the end. The snapshot lookup shares
 * no state with the turn.
 */
#include "tweak/statusbar/Orientation.h"

#include "host/coregraphics/CGGeometry.h"
#include "host/foundation/DeviceFileSystem.h"
#include "host/foundation/NSNotificationCenter.h"
#include "host/foundation/SystemLog.h"
#include "host/uikit/UIApplication.h"
#include "host/uikit/UIDevice.h"
#include "host/uikit/UIImage.h"
#include "host/uikit/UIInterfaceOrientation.h"
#include "host/uikit/UIWindow.h"
#include "tweak/core/Globals.h"
#include "tweak/core/SpringBoardInterface.h"
#include "tweak/panel/PanelTags.h"

namespace {

// True for a half turn, between the two portrait values 1 and 2 or the two landscape values 3 and
// 4. It covers twice the angle of a quarter turn and so gets 0.7 seconds instead of 0.3.
bool turnsAround(long from, long to) {
    return (from == 1 && to == 2) || (from == 2 && to == 1) || (from == 3 && to == 4) ||
           (from == 4 && to == 3);
}

void showIconCopyFor(long orientation) {
    Ref<UIView> iconCopy = window->viewWithTag(iconCopyTag);
    if (UIInterfaceOrientationIsPortrait(orientation) && iconCopy)
        iconCopy->setAlpha(1);
    bool statusBarHidden = send<BOOL>(UIApplication::sharedApplication(), "isStatusBarHidden");
    // In landscape the copy vanishes only along with the status bar; if the bar is visible, the
    // copy's alpha stays as it was.
    if (!UIInterfaceOrientationIsPortrait(orientation) && statusBarHidden && iconCopy)
        iconCopy->setAlpha(0);
}

} // namespace

void trivelaWillRotate(id, SEL, id notification) {
    long orientation = send<long>(send<id>(notification, "object"), "orientation");
    // A device also reports unknown (0) and lying flat (5 and 6), which are no turn of the screen.
    // While there is no window, `last` keeps its old value.
    if (orientation < 1 || orientation > 4 || orientation == last || !window)
        return;
    CGSize screen = springBoardInterface::portraitScreenSize();
    SystemLog::shared().logFormat("<Trivela> Orientation changed from %ld to %ld", last, orientation);
    CGSize dismissSize =
        UIInterfaceOrientationIsPortrait(orientation) ? screen : CGSizeMake(screen.height, screen.width);
    showIconCopyFor(orientation);
    double duration = turnsAround(last, orientation) ? 0.7 : 0.3;
    CGFloat angle = rotationAngleForInterfaceOrientation(orientation);
    // The blocks hold this copy, so the window lives until the animation ends even if the global
    // is changed meanwhile.
    Ref<UIWindow> overlay = window;
    UIView::animateWithDurationAnimationsCompletion(
        duration,
        [overlay, angle] {
            overlay->setTransform(CGAffineTransformMakeRotation(angle));
            CGSize upright = springBoardInterface::portraitScreenSize();
            // The frame is set after the transform and stays portrait. Under a quarter turn a 320
            // by 568 frame means 568 by 320 inside the window, which is why dismissSize is swapped
            // for landscape.
            overlay->setFrame(CGRectMake(0, 0, upright.width, upright.height));
        },
        [overlay, dismissSize](BOOL) {
            if (Ref<UIView> dismissView = overlay->viewWithTag(dismissViewTag))
                dismissView->setFrame(CGRectMake(0, 0, dismissSize.width, dismissSize.height));
        });
    last = orientation;
    // The status bar timer skips an icon whose x equals lastx. A value off the screen makes that
    // test fail, so the panel is placed anew for the new orientation.
    lastx = -10;
}

id imageForOrientationPath(id, SEL, int, std::string directory) {
    auto names = DeviceFileSystem::current()->listDirectory(directory);
    if (!names)
        return nullptr;
    for (const std::string& name : *names) {
        if (name.find("Portrait") == std::string::npos)
            continue;
        Ref<UIImage> image = UIImage::imageWithContentsOfFile(directory + "/" + name);
        // An unreadable or empty picture does not end the search; the next matching name is tried.
        if (image && image->size().width != 0 && image->size().height != 0)
            return image;
    }
    return nullptr;
}
