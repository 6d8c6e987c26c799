/*
 * Computes the panel's frame for a new height without moving anything; callers animate to the
 * result. resizedPanelFrame takes x and width from the current frame and leaves the choice of y to
 * resizedY.
 */
#include "tweak/panel/PanelResizeRule.h"

#include "host/uikit/UIApplication.h"
#include "host/uikit/UIInterfaceOrientation.h"
#include "host/uikit/UIView.h"
#include "tweak/core/SettingsStore.h"
#include "tweak/core/SpringBoardInterface.h"
#include "tweak/panel/PanelOpenCloseViews.h"

namespace {

CGFloat resizedY(CGRect frame, CGFloat newHeight, std::optional<CGSize> middleSpace) {
    // The y that holds the bottom edge still: at y 300 and height 150, growing to 260 gives 300 -
    // 110 = 190, and the bottom stays at 450.
    CGFloat bottomKept = frame.origin.y - (newHeight - frame.size.height);
    if (!settingsStore::boolValue("rech"))
        return springBoardInterface::reachabilityModeActive() ? bottomKept : frame.origin.y;
    // A position that is not set becomes the empty string, matches neither name, and keeps the top
    // edge where it is.
    std::string position = settingsStore::stringValue("position").value_or("");
    if (position == "middle") {
        CGSize screen = middleSpace.value_or(springBoardInterface::portraitScreenSize());
        bool landscape =
            UIInterfaceOrientationIsLandscape(UIApplication::sharedApplication()->statusBarOrientation());
        // The size is upright, so in landscape its width is the vertical extent. A middleSpace
        // passed in goes through the same swap and must be given upright as well.
        return ((landscape ? screen.width : screen.height) - newHeight) * 0.5;
    }
    return position == "bottom" ? bottomKept : frame.origin.y;
}

} // namespace

CGRect resizedPanelFrame(CGFloat newHeight, std::optional<CGSize> middleSpace) {
    Ref<UIView> panel = panelViews::panel();
    if (!panel)
        return CGRectZero;
    CGRect frame = panel->frame();
    return CGRectMake(frame.origin.x, resizedY(frame, newHeight, middleSpace), frame.size.width, newHeight);
}
