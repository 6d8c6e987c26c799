#include "tweak/statusbar/StatusBarFade.h"

#include "host/uikit/UIView.h"
#include "tweak/core/Globals.h"
#include "tweak/core/SettingsStore.h"
#include "tweak/core/SpringBoardInterface.h"
#include "tweak/panel/PanelOpenClose.h"
#include "tweak/panel/PanelOpenCloseViews.h"
#include "tweak/panel/PanelPlacement.h"
#include "tweak/visual/AnimationDuration.h"

#include <functional>

namespace sb = springBoardInterface;

namespace {

// A completion after an interrupted animation does nothing: the next change places the panel again.
void animate(double duration, std::function<void()> change, std::function<void()> then = nullptr) {
    auto completion = [then](BOOL finished) {
        if (finished && then)
            then();
    };
    UIView::animateWithDurationAnimationsCompletion(animationDuration(duration), std::move(change),
                                                    completion);
}

void setAlpha(const Ref<UIView>& view, CGFloat alpha) {
    if (view)
        view->setAlpha(alpha);
}

void setFrame(const Ref<UIView>& view, CGRect frame) {
    if (view)
        view->setFrame(frame);
}

// Moves the icon copy, the bubble and the panel to where the status icon and one-handed mode now put
// them. Fading the bubble out before a move into one-handed mode (and in after a move back) keeps it
// from standing apart from the panel while both travel.
void followStatusIcon(CGRect icon, bool reachability) {
    Ref<UIView> bubble = panelViews::windowView(bubbleTag);
    Ref<UIView> panel = panelViews::panel();
    setFrame(panelViews::windowView(iconCopyTag), icon);

    bool fixedPosition = settingsStore::boolValue("rech");
    PlacementMode mode =
        placementMode(fixedPosition, settingsStore::stringValue("position").value_or(""), reachability);
    CGRect bubbleFrame = bubble ? bubble->frame() : CGRectZero;
    CGSize panelSize = panel ? panel->frame().size : CGSizeZero;
    CGPoint origin =
        PanelPlacement(sb::portraitScreenSize(), icon, last).panelOrigin(mode, bubbleFrame, panelSize);
    lastx = icon.origin.x;

    CGRect bubbleTarget = bubbleFrame;
    bubbleTarget.origin.x = lastx - icon.size.width / 2;
    CGRect panelTarget = CGRectMake(origin.x, origin.y, panelSize.width, panelSize.height);
    auto move = [bubble, panel, bubbleTarget, panelTarget] {
        setFrame(bubble, bubbleTarget);
        setFrame(panel, panelTarget);
    };
    auto fadeBubble = [bubble](CGFloat alpha) { return [bubble, alpha] { setAlpha(bubble, alpha); }; };

    if (CGRectGetMaxX(bubbleFrame) >= origin.x + panelSize.width - 3) {
        setAlpha(bubble, 0);
        animate(0.2, move);
    } else if (fixedPosition) {
        animate(0.2, move);
    } else if (!reachability) {
        animate(0.2, move, [fadeBubble] { animate(0.05, fadeBubble(1)); });
    } else {
        animate(0.05, fadeBubble(0), [move] { animate(0.2, move); });
    }
}

} // namespace

void alphaStatusBar(id self, SEL, id timer) {
    if (!isShow) {
        send<void>(timer, "invalidate");
        return;
    }
    // One tick is one event, within which the settings do not change.
    const CGFloat dimDuration = animationDuration(0.2);
    for (const id& view : send<std::vector<id>>(self, "statusBarItemViews")) {
        Ref<UIView> item = cast<UIView>(view);
        if (!item)
            continue;
        if (!send<BOOL>(self, "isTrivela:", view)) {
            // The block runs within the call, while `item` holds the view; a plain pointer is small
            // enough for std::function to keep without an allocation, at every tick.
            UIView* dimmed = item.get();
            UIView::animateWithDurationAnimations(dimDuration,
                                                  [dimmed] { dimmed->setAlpha(dimmedItemAlpha); });
            continue;
        }
        bool reachability = sb::reachabilityModeActive();
        if (item->frame().origin.x == lastx && reachability == lastReachability)
            continue;
        lastReachability = reachability;
        followStatusIcon(item->frame(), reachability);
    }
}
