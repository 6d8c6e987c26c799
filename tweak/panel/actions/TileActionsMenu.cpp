/*
 * Extends the open panel downwards with a question and two buttons, and takes them away again.
 * Cancel sends dismissRequest, which shrinks the panel and then calls removeTileMenu; OK closes
 * all the tiles and ends with the same request. The tile area ignores touches from openTileMenu
 * until removeTileMenu, so the two have to stay paired.
 */
#include "tweak/panel/actions/TileActionsMenu.h"

#include "host/uikit/UIButton.h"
#include "host/uikit/UILabel.h"
#include "host/uikit/UIScrollView.h"
#include "tweak/core/Globals.h"
#include "tweak/core/Localization.h"
#include "tweak/core/SettingsStore.h"
#include "tweak/core/SpringBoardInterface.h"
#include "tweak/panel/PanelOpenCloseViews.h"
#include "tweak/panel/PanelResizeRule.h"
#include "tweak/panel/PanelTags.h"
#include "tweak/panel/actions/TileActionsCloseEffect.h"
#include "tweak/visual/AnimationDuration.h"
#include "tweak/visual/PanelStyle.h"
#include "tweak/visual/ViewFrame.h"

#include <algorithm>

namespace sb = springBoardInterface;

namespace {

constexpr CGFloat menuHeight = 110;
constexpr CGFloat buttonHeight = panelStyle::buttonHeight;

// The wording follows what applyCloseEffect will do: "clear_app" when "badge" is set and apps are
// ended, "clear_badge" when badges are cleared. A missing translation leaves the label empty.
Ref<UILabel> makeMenuText(CGRect frame) {
    std::string text =
        Translator(settingsStore::boolValue("badge") ? "clear_app" : "clear_badge").value_or("");
    Ref<UILabel> label = panelStyle::makeLabel(frame, text, 20, 4, settingsStore::boolValue("light"));
    label->setTag(menuTextTag);
    return label;
}

Ref<UIButton> makeMenuButton(CGRect frame, NSInteger tag, const std::string& titleKey, const id& target,
                             SEL action) {
    Ref<UIButton> button = panelStyle::makeButton(frame, Translator(titleKey).value_or(""), target, action,
                                                  settingsStore::boolValue("light"));
    button->setTag(tag);
    return button;
}

void endEverySwitcherApp() {
    id model = send<id>(objc_getClass("SBAppSwitcherModel"), "sharedInstance");
    // The layouts are walked in a vector returned to this function, so endSwitcherApp can remove
    // them from the model during the loop.
    for (const id& layout : send<std::vector<id>>(model, "_recentDisplayLayouts")) {
        std::vector<id> items = send<std::vector<id>>(layout, "displayItems");
        if (items.empty())
            continue;
        std::string identifier = send<std::string>(items.front(), "displayIdentifier");
        if (!identifier.empty())
            endSwitcherApp(model, layout, identifier);
    }
}

} // namespace

void openTileMenu(const id& springBoard) {
    Ref<UIView> panel = panelViews::panel();
    Ref<UIView> container = panelViews::container();
    Ref<UIScrollView> area = panelViews::tileArea();
    // The container needs no check of its own, because a tile area is found only through an
    // existing container.
    if (!panel || !area)
        return;
    area->setUserInteractionEnabled(NO);
    CGRect tiles = area->frame();
    CGFloat height = gheight + menuHeight;
    // The text takes the height left between the tiles and the buttons. With gheight 200 and tiles
    // 180 high the panel becomes 310, leaving 130 less buttonHeight, and the buttons end exactly
    // at the panel's bottom.
    Ref<UILabel> text = makeMenuText(
        CGRectMake(0, tiles.size.height, tiles.size.width, height - tiles.size.height - buttonHeight));
    CGFloat buttonY = CGRectGetMaxY(text->frame());
    // Leaves a one-point gap between the buttons: at width 257 each is 128 wide and the second
    // runs from 129 to 257.
    CGFloat buttonWidth = (tiles.size.width - 1) * 0.5;
    container->addSubview(text);
    container->addSubview(makeMenuButton(CGRectMake(0, buttonY, buttonWidth, buttonHeight),
                                         menuCancelButtonTag, "cancel", springBoard, "dismissRequest"));
    container->addSubview(makeMenuButton(CGRectMake(buttonWidth + 1, buttonY, buttonWidth, buttonHeight),
                                         menuOkButtonTag, "ok", springBoard, "okay"));
    // The menu lies below the container's bounds, where no touch would reach it: the container grows with
    // the panel while the menu is open, and shrinks back with it.
    setFrameHeight(container, std::max(container->frame().size.height, height));

    CGRect target = resizedPanelFrame(height);
    UIView::animateWithDurationAnimations(animationDuration(0.4), [&] { panel->setFrame(target); });
}

void removeTileMenu() {
    Ref<UIView> container = panelViews::container();
    if (!container)
        return;
    // A view that is absent is skipped, so a call without an open menu removes nothing.
    for (NSInteger tag : {menuTextTag, menuCancelButtonTag, menuOkButtonTag}) {
        if (Ref<UIView> view = panelViews::subviewWithTag(container, tag))
            view->removeFromSuperview();
    }
    // Undoes the growth made in openTileMenu; left taller, the container would reach below the
    // shrunken panel.
    setFrameHeight(container, gheight);
    if (Ref<UIScrollView> area = panelViews::tileArea())
        area->setUserInteractionEnabled(YES);
}

namespace tileActions {

void okay(id self, SEL) {
    // The flag goes up before any tile is closed, because applyCloseEffect reads it when a close
    // finishes. It is written ::okay since this function has the same name. Before iOS 8 it stays
    // down, and each tile's close ends its own app.
    if (settingsStore::boolValue("badge") && sb::isIOS8OrLater()) {
        ::okay = YES;
        endEverySwitcherApp();
    }
    if (Ref<UIScrollView> area = panelViews::tileArea()) {
        // Iterates over a copy, as closing takes tiles out of the area's own list.
        for (const Ref<UIView>& tile : std::vector(area->subviews()))
            send<void>(self, "closeIcon:", id(tile));
    }
    // Sent without waiting for the closes, so the menu folds away while the tiles are still
    // collapsing.
    send<void>(self, "dismissRequest");
}

} // namespace tileActions
