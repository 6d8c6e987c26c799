/*
 * Registers a command that taps the status item the way a finger would. It searches the status-bar
 * window for the item's view, works out the centre on the screen, and sends an ordinary tap
 * through the event dispatcher.
 */
#include "host/uikit/UIApplication.h"
#include "host/uikit/UIEventDispatcher.h"
#include "host/uikit/statusbar/UIStatusBarItemView.h"
#include "sim/CommandRegistry.h"
#include "sim/Simulator.h"
#include "sim/commands/CommandGroups.h"

namespace {

// Other view classes fail the dynamic_cast and end as a null item, so this can be asked of any
// view. The indicator name must match one of the two exactly.
bool isStatusItemView(UIView& view) {
    auto* itemView = dynamic_cast<UIStatusBarItemView*>(&view);
    Ref<UIStatusBarItem> item = itemView ? itemView->item() : nullptr;
    return item && (item->indicatorName() == "Trivela" || item->indicatorName() == "TrivelaSwitcher");
}

// Searches depth first and tests a view before its subviews, so the first match in subview order
// is returned. A null start gives null, which lets tapItem report a missing window and a missing
// item alike.
Ref<UIView> findStatusItemView(const Ref<UIView>& view) {
    if (!view)
        return nullptr;
    if (isStatusItemView(*view))
        return view;
    for (const Ref<UIView>& subview : view->subviews()) {
        if (Ref<UIView> found = findStatusItemView(subview))
            return found;
    }
    return nullptr;
}

void tapItem(Simulator&, const CommandArguments&) {
    Ref<UIView> statusBarWindow =
        cast<UIView>(send<id>(UIApplication::sharedApplication(), "statusBarWindow"));
    Ref<UIView> itemView = findStatusItemView(statusBarWindow);
    if (!itemView)
        throw ScenarioError("the status item is not in the status bar");
    // Bounds are in the view's own coordinates, so the centre must be transformed before the tap.
    // A 20 by 10 view with its origin at 0,0 has its centre at 10,5; moved 100 points right on the
    // screen, it is tapped at 110,5.
    CGRect bounds = itemView->bounds();
    CGPoint centre = CGPointMake(CGRectGetMidX(bounds), CGRectGetMidY(bounds));
    UIEventDispatcher::shared().tap(CGPointApplyAffineTransform(centre, itemView->transformToScreen()));
}

} // namespace

// The user taps the system's status item, at the centre of its view, as any touch goes.
void addStatusItemCommands(CommandRegistry& registry) {
    registry.add({"tap-item", "", "tap the centre of the Trivela status item", 0, 0, CommandPhase::AfterBoot,
                  CommandRoute::SpringBoard, false, &tapItem});
}
