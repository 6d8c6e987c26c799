/*
 * Makes a square view whose own backing layer is the gradient, so no separate layer has to follow
 * its size. layerClass chooses the layer's type, and init colours the layer that results.
 */
#include "host/springboard/WallpaperView.h"

#include "host/quartzcore/CAGradientLayer.h"
#include "host/springboard/SpringBoardClass.h"
#include "host/uikit/UIColor.h"
#include "host/uikit/UIScreen.h"

#include <algorithm>

TRIVELA_SPRINGBOARD_CLASS(WallpaperView, [](ClassBuilder<WallpaperView>&) {});

WallpaperView* WallpaperView::init() {
    const CGSize screen = UIScreen::mainScreen()->portraitBounds().size;
    // A screen of 320 by 568 gives a square of 568, which still covers it when turned.
    const CGFloat side = std::max(screen.width, screen.height);
    initWithFrame(CGRectMake(0, 0, side, side));
    // Relies on layerClass below: the two must change together.
    Ref<CAGradientLayer> gradient = cast<CAGradientLayer>(layer());
    gradient->setColors({UIColor::colorWithRedGreenBlueAlpha(0.16, 0.34, 0.58, 1)->CGColor(),
                         UIColor::colorWithRedGreenBlueAlpha(0.30, 0.28, 0.56, 1)->CGColor(),
                         UIColor::colorWithRedGreenBlueAlpha(0.55, 0.33, 0.55, 1)->CGColor()});
    gradient->setStartPoint(CGPointMake(0, 0));
    gradient->setEndPoint(CGPointMake(0.8, 1));
    return this;
}

Class* WallpaperView::layerClass() const {
    return CAGradientLayer::staticClass();
}
