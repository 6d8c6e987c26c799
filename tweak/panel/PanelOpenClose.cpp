/*
 * Takes the overlay from idle to open and back. tap claims a new generation, clears what a running
 * closing left, has the panel built through prepareUI: and animates the dimming in;
 * dismisTrivelaUI animates everything back and removes the views in its completion. Both
 * completions compare the generation they captured with panelGeneration, so one that a newer
 * opening has overtaken does nothing. dismissRequest works within an open panel: it shrinks the
 * panel first and takes the menu's views out afterwards.
 */
#include "tweak/panel/PanelOpenClose.h"

#include "host/foundation/NSTimer.h"
#include "host/foundation/SystemLog.h"
#include "host/quartzcore/CABasicAnimation.h"
#include "host/uikit/UIApplication.h"
#include "host/uikit/UIScrollView.h"
#include "host/uikit/UIWindow.h"
#include "tweak/core/Globals.h"
#include "tweak/core/SettingsStore.h"
#include "tweak/panel/PanelOpenCloseViews.h"
#include "tweak/panel/PanelResizeRule.h"
#include "tweak/panel/PanelTags.h"
#include "tweak/panel/actions/TileActionsMenu.h"
#include "tweak/visual/AnimationDuration.h"

#include <vector>

namespace {

constexpr NSInteger clockHandTags[] = {secondHandTag, minuteHandTag, hourHandTag};

// Raised by tap alone. A closing copies the number without raising it, so its completion still
// matches until the next opening.
unsigned panelGeneration = 0;

// With "back" set the window gets black at alpha 0.01, which hardly dims. Otherwise the alpha is
// 0.7, over black (white 0) when "light" is set and over white when it is not.
Ref<UIColor> dimmingColor() {
    if (settingsStore::boolValue("back"))
        return UIColor::colorWithWhiteAlpha(0, 0.01);
    return UIColor::colorWithWhiteAlpha(settingsStore::boolValue("light") ? 0 : 1, 0.7);
}

// Entries that are nil or not a UIView are dropped by the cast, so callers can use every element
// without a check.
std::vector<Ref<UIView>> itemViews(const id& springBoard) {
    std::vector<Ref<UIView>> views;
    for (const id& view : send<std::vector<id>>(springBoard, "statusBarItemViews")) {
        if (Ref<UIView> itemView = cast<UIView>(view))
            views.push_back(itemView);
    }
    return views;
}

bool isStatusItemView(const id& springBoard, const Ref<UIView>& view) {
    return send<BOOL>(springBoard, "isTrivela:", id(view));
}

// The clock tile must be a direct subview of the tile area, but the hands lie deeper, inside the
// tile's image, so they are looked up with the depth-first viewWithTag. A panel without a clock
// tile, or no panel at all, ends the search quietly.
void stopClockHands() {
    Ref<UIView> clock = panelViews::subviewWithTag(panelViews::tileArea(), clockTileTag);
    if (!clock)
        return;
    for (NSInteger tag : clockHandTags) {
        if (Ref<UIView> hand = clock->viewWithTag(tag))
            hand->layer()->removeAllAnimations();
    }
}

// Every view of the window but the two permanent ones.
void removePanelViews() {
    // Has to come before the loop: the hands are reached through the window, panel, container and
    // tile area, and that path is gone once the panel has left the window.
    stopClockHands();
    // Walks a copy of the list, because removeFromSuperview changes the window's own subviews
    // during the loop.
    for (const Ref<UIView>& view : std::vector(window->subviews())) {
        if (view->tag() != dismissViewTag && view->tag() != windowBackdropTag)
            view->removeFromSuperview();
    }
}

void startStatusBarFade(const id& springBoard) {
    Ref<NSTimer> timer =
        NSTimer::scheduledTimerWithTimeInterval(0.1, springBoard, "alphaStatusBar:", nullptr, YES);
    // fire sends alphaStatusBar: at once instead of after the first 0.1 seconds; the timer then
    // goes on repeating.
    timer->fire();
}

// The bubble and the panel shrink into a point at the foot of the status icon while the panel's corners
// straighten; the window backdrop fades out with them.
void shrinkIntoStatusIcon(CGRect icon) {
    // Called from within the closing's animation block, which is what turns the plain setFrame and
    // setAlpha calls below into movement.
    if (Ref<UIView> panel = panelViews::panel()) {
        Ref<CABasicAnimation> corner = CABasicAnimation::withKeyPath("cornerRadius");
        corner->setTimingFunction(CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionLinear));
        corner->setFromValue(CGFloat(10));
        corner->setToValue(CGFloat(0));
        corner->setDuration(0.5);
        // The layer's own value is set as well as the animation: an animation is removed when it
        // ends, and the corners would then jump back to the old radius.
        panel->layer()->setCornerRadius(0);
        panel->layer()->addAnimationForKey(corner, "cornerRadius");
    }
    // For an icon at (100, 0) sized 24 by 20 the foot is x = 100 + 12.5 = 112.5, y = 0 + 20 - 5 =
    // 15, one point square. PanelPlacement::footFrame uses the same formula, so the panel shrinks
    // to the point it grew from.
    CGRect foot =
        CGRectMake(icon.origin.x + (icon.size.width + 1) * 0.5, icon.origin.y + icon.size.height - 5, 1, 1);
    for (const Ref<UIView>& view : window->subviews()) {
        NSInteger tag = view->tag();
        if (tag == dismissViewTag || tag == iconCopyTag)
            continue;
        // The backdrop keeps its frame and fades; shrinking it would uncover the screen from the
        // edges inwards.
        if (tag == windowBackdropTag)
            view->setAlpha(0);
        else
            view->setFrame(foot);
    }
}

void fadeWindowBackdrop() {
    if (Ref<UIView> backdrop = panelViews::windowView(windowBackdropTag))
        backdrop->setAlpha(0);
}

} // namespace

void tap(id self, SEL) {
    if (!window || !settingsStore::boolValue("enable"))
        return;
    SystemLog::shared().log("<Trivela> Loading Trivela UI!");
    // Raised before anything else changes, so a closing's completion that arrives from here on no
    // longer matches.
    unsigned generation = ++panelGeneration;
    // A closing still under way: its views go now, and its completion finds itself superseded.
    if (!isShow)
        removePanelViews();
    window->setUserInteractionEnabled(YES);
    window1 = cast<UIWindow>(send<id>(UIApplication::sharedApplication(), "statusBarWindow"));
    send<void>(self, "prepareUI:", send<id>(self, "trivela"));
    isSliding = NO;
    isEditing = NO;

    Ref<UIColor> dimming = dimmingColor();
    std::vector<Ref<UIView>> items = itemViews(self);
    // UIKit runs the animations block before this call returns, so it may capture locals by
    // reference. The completion runs after tap has returned and therefore holds self and the
    // generation by value.
    UIView::animateWithDurationAnimationsCompletion(
        animationDuration(0.5),
        [&] {
            window->setBackgroundColor(dimming);
            for (const Ref<UIView>& item : items) {
                if (!isStatusItemView(self, item))
                    item->setAlpha(dimmedItemAlpha);
            }
        },
        [self, generation](BOOL) {
            // If another opening has begun meanwhile, its own completion starts the fade timer;
            // starting one here too would leave two running.
            if (generation == panelGeneration)
                startStatusBarFade(self);
        });
}

void dismisTrivelaUI(id self, SEL) {
    // Also turns away a second dismissal while the first still animates, since isShow goes NO at
    // the start of the closing and not at its end.
    if (!isShow)
        return;
    SystemLog::shared().log("<Trivela> Trivela's UI dismissing!");
    isShow = NO;
    isEditing = NO;
    requireFinger = NO;
    if (send<BOOL>(self, "hasTouchID"))
        send<void>(send<id>(objc_getClass("TrivelaTouchIDController"), "sharedInstance"), "stopMonitoring");

    // Copied for the completion. If the panel opened as generation 5, this closing holds 5; a tap
    // during the animation makes it 6, and the completion then leaves both the new views and the
    // window's touch handling alone.
    unsigned generation = panelGeneration;
    std::vector<Ref<UIView>> items = itemViews(self);
    UIView::animateWithDurationAnimationsCompletion(
        animationDuration(0.5),
        [&] {
            window->setBackgroundColor(UIColor::clearColor());
            bool shrunk = false;
            for (const Ref<UIView>& item : items) {
                // Other items regain full alpha; the status icon was not dimmed, and its frame is
                // where the panel shrinks to.
                if (!isStatusItemView(self, item)) {
                    item->setAlpha(1);
                    continue;
                }
                shrinkIntoStatusIcon(item->frame());
                shrunk = true;
            }
            // Without the status icon there is nowhere to shrink to; the blur still goes with the panel.
            if (!shrunk)
                fadeWindowBackdrop();
        },
        [generation](BOOL) {
            if (generation != panelGeneration)
                return;
            window->setUserInteractionEnabled(NO);
            removePanelViews();
        });
}

void dismissRequest(id, SEL) {
    Ref<UIView> panel = panelViews::panel();
    if (!panel)
        return;
    // Worked out before the animation starts, because the rule reads the panel's present frame and
    // would otherwise measure a frame already changed.
    CGRect target = resizedPanelFrame(gheight);
    UIView::animateWithDurationAnimationsCompletion(
        animationDuration(0.4), [&] { panel->setFrame(target); },
        [](BOOL finished) {
            // The menu's views stay until the panel has shrunk past them; an animation cut short
            // leaves them in place.
            if (finished)
                removeTileMenu();
        });
}
