/*
 * Grows the tiles' close icons from a point into a circle and back. The radius comes from the
 * badge height and the centre is fixed, so the animated and the immediate route end on the same
 * frame. Edit mode itself is the shared isEditing flag: setEditing clears it here, while
 * animateCloseIcons leaves it to its callers.
 */
#include "tweak/panel/actions/TileActionsEditMode.h"

#include "host/quartzcore/CABasicAnimation.h"
#include "host/uikit/UIScrollView.h"
#include "tweak/badges/IconBadgeView.h"
#include "tweak/core/Globals.h"
#include "tweak/panel/PanelOpenCloseViews.h"
#include "tweak/visual/AnimationDuration.h"

#include <algorithm>

namespace {

constexpr CGFloat iconCentre = 4;

// Until a home-screen badge has been seen (running apps often carry none), the system's own badge height
// sizes the icons, so that they can be tapped from the first opening.
CGFloat openRadius() {
    // A height of 24 gives a radius of 10 and the circle (-6, -6, 20, 20), reaching over the
    // tile's top left corner. Heights under 4 are held at radius 0, so no negative size can arise.
    CGFloat height = badgeHeight > 0 ? badgeHeight : stockBadgeHeight();
    return std::max<CGFloat>(0, (height - 4) * 0.5);
}

CGRect circleOfRadius(CGFloat radius) {
    return CGRectMake(iconCentre - radius, iconCentre - radius, 2 * radius, 2 * radius);
}

// Corner radius and frame change over the same stretch so that the icon stays round as it grows.
// The radius needs its own layer animation, and the final value is set on the layer so that it
// lasts once that animation is removed.
void animateCloseIcon(const Ref<UIView>& icon, CGFloat fromRadius, CGFloat toRadius) {
    Ref<CABasicAnimation> corner = CABasicAnimation::withKeyPath("cornerRadius");
    corner->setTimingFunction(CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionLinear));
    corner->setDuration(0.4);
    corner->setFromValue(fromRadius);
    corner->setToValue(toRadius);
    icon->layer()->setCornerRadius(toRadius);
    icon->layer()->addAnimationForKey(corner, "cornerRadius");
    CGRect circle = circleOfRadius(toRadius);
    UIView::animateWithDurationAnimations(animationDuration(0.4), [&] { icon->setFrame(circle); });
}

} // namespace

void animateCloseIcons(const Ref<UIView>& tileArea, bool shown) {
    // Null is an expected argument: setEditing passes whatever tileArea() finds, which is null
    // without a panel.
    if (!tileArea)
        return;
    CGFloat radius = openRadius();
    for (const Ref<UIView>& tile : tileArea->subviews()) {
        // Looked for among the tile's direct subviews; a tile whose views have not been made yet
        // has no icon and is skipped.
        if (Ref<UIView> icon = panelViews::subviewWithTag(tile, closeButtonTag))
            animateCloseIcon(icon, shown ? 0 : radius, shown ? radius : 0);
    }
}

void openCloseIcon(const Ref<UIView>& icon) {
    CGFloat radius = openRadius();
    icon->layer()->setCornerRadius(radius);
    icon->setFrame(circleOfRadius(radius));
}

void setEditing(id, SEL) {
    animateCloseIcons(panelViews::tileArea(), false);
    isEditing = NO;
}
