/*
 * Fades the badge dot of an app's icon to alpha 0 over 0.2 s on activation and to 1 over 0.5 s on
 * deactivation, with both times passed through animationDuration. Each hook runs the previous
 * implementation first, on every device, and touches the dot only where the system runs.
 */
#include "tweak/badges/AppDotFade.h"

#include "host/uikit/UIView.h"
#include "tweak/badges/IconViewDot.h"
#include "tweak/core/DeviceCapabilities.h"
#include "tweak/core/SpringBoardInterface.h"
#include "tweak/visual/AnimationDuration.h"

namespace sb = springBoardInterface;

// The hooks call these without a null check, so each must be set before its hook can run.
void (*previousApplicationWillActivate)(id, SEL) = nullptr;
void (*previousApplicationWillAnimateDeactivation)(id, SEL, BOOL) = nullptr;

namespace {

// Reads no setting: without an icon view or a dot nothing happens.
void fadeDotOf(const id& application, double duration, CGFloat alpha) {
    UIView::animateWithDurationAnimations(animationDuration(duration), [application, alpha] {
        Ref<UIView> iconView = cast<UIView>(sb::iconViewForIdentifier(sb::appIdentifier(application)));
        if (Ref<UIView> dot = iconView ? iconView->viewWithTag(badgeDotTag) : nullptr)
            dot->setAlpha(alpha);
    });
}

} // namespace

void applicationWillActivate(id self, SEL _cmd) {
    previousApplicationWillActivate(self, _cmd);
    if (systemRunsOnThisDevice())
        fadeDotOf(self, 0.2, 0);
}

void applicationWillAnimateDeactivation(id self, SEL _cmd, BOOL animated) {
    previousApplicationWillAnimateDeactivation(self, _cmd, animated);
    if (systemRunsOnThisDevice())
        fadeDotOf(self, 0.5, 1.0);
}
