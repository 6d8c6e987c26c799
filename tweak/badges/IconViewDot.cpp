#include "tweak/badges/IconViewDot.h"

#include "host/uikit/UIImageView.h"
#include "tweak/core/DeviceCapabilities.h"
#include "tweak/core/Identifiers.h"
#include "tweak/core/SettingsStore.h"
#include "tweak/visual/AnimationDuration.h"
#include "tweak/visual/Colors.h"

void (*previousIconViewUpdateAccessoryViewWithAnimation)(id, SEL, BOOL) = nullptr;

namespace {

bool dotsWanted(const std::string& appIdentifier) {
    if (settingsStore::perAppBool(appIdentifier, "badge_perapp"))
        return false;
    return settingsStore::boolValue("b") && settingsStore::boolValue("enable") &&
           settingsStore::boolValue("newb");
}

// The dot is looked up again inside each block: it may have gone by the time the block runs.
void fadeDot(const Ref<UIView>& iconView, bool badged) {
    Weak<UIView> weakIconView(iconView);
    auto dot = [weakIconView] {
        Ref<UIView> view = weakIconView.lock();
        return view ? view->viewWithTag(badgeDotTag) : nullptr;
    };
    if (badged) {
        UIView::animateWithDurationAnimations(animationDuration(0.2), [dot] {
            if (Ref<UIView> view = dot())
                view->setAlpha(1.0);
        });
        return;
    }
    UIView::animateWithDurationAnimationsCompletion(
        animationDuration(0.2),
        [dot] {
            if (Ref<UIView> view = dot())
                view->setAlpha(0);
        },
        [weakIconView, dot](BOOL) {
            // A badge set again within the fade has faded the dot back in: it stays.
            Ref<UIView> iconView = weakIconView.lock();
            if (!iconView || send<NSInteger>(send<id>(iconView, "icon"), "badgeValue") != 0)
                return;
            if (Ref<UIView> view = dot())
                view->removeFromSuperview();
        });
}

Ref<UIColor> dotColor(const Ref<UIView>& iconImageView) {
    if (!settingsStore::boolValue("auto"))
        return color("colors", "red");
    return cast<UIColor>(send<id>(send<id>(iconImageView, "contentsImage"), "mergedColor"));
}

// Flush with the top and right edges of the icon image, at full alpha at once.
void addDot(const Ref<UIView>& iconView) {
    Ref<UIView> iconImageView = cast<UIView>(send<id>(iconView, "_iconImageView"));
    Ref<UIImage> image = UIImage::imageWithContentsOfFile(SupportDir + "trivelaMiniNotification.png");
    CGRect imageFrame = iconImageView ? iconImageView->frame() : CGRectZero;
    CGSize size = image ? image->size() : CGSizeZero;
    Ref<UIImageView> dot = alloc<UIImageView>();
    dot->initWithFrame(
        CGRectMake(imageFrame.size.width - size.width, imageFrame.origin.y, size.width, size.height));
    dot->setImage(image ? image->imageWithRenderingMode(UIImageRenderingModeAlwaysTemplate) : nullptr);
    dot->setTintColor(dotColor(iconImageView));
    dot->setTag(badgeDotTag);
    iconView->addSubview(dot);
}

} // namespace

void iconViewUpdateAccessoryViewWithAnimation(id self, SEL _cmd, BOOL animated) {
    previousIconViewUpdateAccessoryViewWithAnimation(self, _cmd, animated);
    Ref<UIView> iconView = cast<UIView>(self);
    if (!iconView || !iconView->respondsToSelector("icon") || !systemRunsOnThisDevice())
        return;
    id icon = send<id>(iconView, "icon");
    bool badged = send<NSInteger>(icon, "badgeValue") != 0;
    bool hasDot = bool(iconView->viewWithTag(badgeDotTag));
    // A dot outlives the settings that drew it: a badge of 0 takes it away whatever they say now.
    if (hasDot && !badged)
        return fadeDot(iconView, false);
    if (!dotsWanted(send<std::string>(icon, "nodeIdentifier")))
        return;
    if (hasDot)
        fadeDot(iconView, true);
    else if (badged)
        addDot(iconView);
}
