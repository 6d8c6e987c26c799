/*
 * Fades the status item in and out with a glow around it, driven by one repeating timer. makePulse
 * sets the shared fade state and starts the timer, pulse does one step per tick, and removePulse
 * stops it and restores the view. needToPulse links the three: it blocks a second start and tells
 * a late tick to end itself.
 */
#include "tweak/statusbar/Pulse.h"

#include "host/coregraphics/CGPath.h"
#include "host/foundation/NSTimer.h"
#include "host/foundation/SystemLog.h"
#include "host/quartzcore/CALayer.h"
#include "host/uikit/UIApplication.h"
#include "host/uikit/UIColor.h"
#include "host/uikit/UIView.h"
#include "host/uikit/UIWindow.h"
#include "tweak/core/Globals.h"
#include "tweak/core/SettingsStore.h"
#include "tweak/visual/Colors.h"

namespace {

void putGlow(UIView* view, UIColor* color) {
    Ref<CALayer> layer = view->layer();
    layer->setShadowRadius(13);
    layer->setShadowOpacity(1);
    layer->setShadowPath(CGPath::withRect(layer->bounds()));
    layer->setShadowColor(color ? color->CGColor() : nullptr);
}

Ref<UIView> statusItemView(const id& springBoard) {
    return cast<UIView>(send<id>(springBoard, "trivela"));
}

// The one pulse timer. Stopping the pulse ends it at once: a timer left to stop at its next tick would
// run on beside a new one if the pulse started again before that tick.
Weak<NSTimer> pulseTimer;

// The reference is weak, so a timer that has already gone simply fails to lock and there is
// nothing to end.
void endPulseTimer() {
    if (Ref<NSTimer> timer = pulseTimer.lock())
        send<void>(id(timer), "invalidate");
    pulseTimer = nullptr;
}

} // namespace

void makePulse(id self, SEL, id color) {
    if (needToPulse || !settingsStore::boolValue("glow") || settingsStore::boolValue("hide"))
        return;
    window1 = cast<UIWindow>(send<id>(UIApplication::sharedApplication(), "statusBarWindow"));
    if (!window1)
        return;
    Ref<UIView> view = statusItemView(self);
    if (!view)
        return;
    co = 1.0;
    per = -0.05;
    // Must be set before the timer fires below, or that first step would take the pulse for
    // stopped and invalidate its own timer.
    needToPulse = true;
    endPulseTimer();
    Ref<NSTimer> timer = NSTimer::scheduledTimerWithTimeInterval(0.07, self, "pulse:", nullptr, YES);
    pulseTimer = timer;
    timer->fire();
    // Comes after the first step, which may already have put on a glow in the tint colour; the
    // colour passed in replaces it.
    putGlow(view.get(), cast<UIColor>(color).get());
    SystemLog::shared().log("<Trivela> Pulsing!");
}

void pulse(id self, SEL, id timer) {
    if (!needToPulse) {
        send<void>(timer, "invalidate");
        return;
    }
    Ref<UIView> view = statusItemView(self);
    if (!view) {
        send<void>(timer, "invalidate");
        // Clearing the flag lets makePulse start again once there is a status item; left set, it
        // would turn every later start away.
        needToPulse = false;
        return;
    }
    // A fresh view's layer has a shadow opacity of 0, so a status item replaced during the pulse
    // gets its glow back here.
    if (view->layer()->shadowOpacity() != 1)
        putGlow(view.get(), color("tint", "clear").get());
    double alpha = view->alpha();
    co = alpha;
    if (alpha <= 0.1 || alpha >= 1.0)
        per = -per;
    // Steps from the view's real alpha, not from the stored one: at 0.5 with per at -0.05 the next
    // value is 0.45.
    co = alpha + per;
    view->setAlpha(co);
}

void removePulse(id self, SEL) {
    // Flag and timer are dealt with before the view is looked up, so the pulse ends even when the
    // status item is gone.
    needToPulse = false;
    endPulseTimer();
    Ref<UIView> view = statusItemView(self);
    if (!view)
        return;
    // The pulse can stop at a faded step, so full alpha is put back by hand.
    view->setAlpha(1.0);
    view->layer()->setShadowOpacity(0);
}
