/*
 * Masks a view's layer with a wide gradient and animates the gradient's stops without end. The
 * mask is sized from the bounds at the moment of starting, so a view that is resized later has to
 * be started again to fit.
 */
#include "tweak/visual/UIViewShimmer.h"

#include "host/quartzcore/CABasicAnimation.h"
#include "host/quartzcore/CAGradientLayer.h"
#include "host/uikit/UIColor.h"
#include "host/uikit/UIGestureRecognizer.h"
#include "host/uikit/UIView.h"

#include <cmath>

namespace {

// Opaque where the view shows, almost transparent in the band.
Ref<CAGradientLayer> shimmerMask(CGSize size) {
    Ref<CAGradientLayer> gradient = CAGradientLayer::layer();
    CGColorRef opaque = UIColor::blackColor()->CGColor();
    gradient->setColors({opaque, UIColor::colorWithWhiteAlpha(0, 0.1)->CGColor(), opaque});
    // Three view widths, starting one to the left: a 100-point view gets a mask from -100 to 200.
    gradient->setFrame(CGRectMake(-size.width, 0, 3 * size.width, size.height));
    gradient->setStartPoint(CGPointMake(0, 0.5));
    // The axis runs 2.5 mask widths, so on a 100-point view the band's centre travels from about
    // -25 to 575 and is out of sight for much of each sweep.
    gradient->setEndPoint(CGPointMake(2.5, 0.525));
    gradient->setLocations({0.4, 0.5, 0.6});
    return gradient;
}

Ref<CABasicAnimation> sweep() {
    Ref<CABasicAnimation> animation = CABasicAnimation::withKeyPath("locations");
    // One number for each of the three mask colours, in rising order.
    animation->setFromValue(CAValue::Numbers{0.0, 0.1, 0.2});
    animation->setToValue(CAValue::Numbers{0.8, 0.9, 1.0});
    animation->setDuration(5);
    animation->setRepeatCount(HUGE_VALF);
    return animation;
}

} // namespace

void startShimmering(id self, SEL) {
    Ref<UIView> view = cast<UIView>(self);
    if (!view)
        return;
    Ref<CAGradientLayer> gradient = shimmerMask(view->bounds().size);
    view->layer()->setMask(gradient);
    gradient->addAnimationForKey(sweep(), "shimmer");
}

void stopShimmering(id self, SEL) {
    Ref<UIView> view = cast<UIView>(self);
    if (view)
        view->layer()->setMask(nullptr);
}

namespace {

// A category joins its class when the library is loaded, as the object runtime attaches categories.
__attribute__((constructor)) void addShimmer() {
    Class* uiView = objc_getClass("UIView");
    class_addMethod(uiView, "startShimmering", &startShimmering, "v@:");
    class_addMethod(uiView, "stopShimmering", &stopShimmering, "v@:");
}

} // namespace
