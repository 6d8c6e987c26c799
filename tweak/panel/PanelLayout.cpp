/*
 * Builds the panel afresh at each opening and animates it out of the status item. The tile area is
 * filled first, because the tile count and the cards' height decide what follows: lock pages,
 * enlarged cards or the plain height. Only then are the views put into the window and grown to
 * their target. The globals gheight and lastGheight carry the tile height and the cards' height on
 * to the unlock flow, which resizes the panel from them.
 */
#include "tweak/panel/PanelLayout.h"

#include "host/quartzcore/CABasicAnimation.h"
#include "host/uikit/UIApplication.h"
#include "host/uikit/UIImageView.h"
#include "host/uikit/UILabel.h"
#include "host/uikit/UIWindow.h"
#include "host/uikit/_UIBackdropView.h"
#include "tweak/core/Globals.h"
#include "tweak/core/SettingsStore.h"
#include "tweak/core/SpringBoardInterface.h"
#include "tweak/lock/PanelLock.h"
#include "tweak/panel/NewUIScrollView.h"
#include "tweak/panel/PanelEmptyState.h"
#include "tweak/panel/PanelPlacement.h"
#include "tweak/panel/PanelTags.h"
#include "tweak/panel/applist/AppList.h"
#include "tweak/panel/applist/AppListGeometry.h"
#include "tweak/panel/applist/AppListPlacement.h"
#include "tweak/panel/tiles/Tile.h"
#include "tweak/visual/AnimationDuration.h"

namespace sb = springBoardInterface;

namespace {

struct BackdropStyle {
    Ref<_UIBackdropViewSettings> settings;
    Ref<UIColor> bubbleColor;
    Ref<UIColor> panelColor;
};

// In light mode the panel is solid white and the bubble 70% white. In dark mode both colours are
// clear, so only the backdrop effect shows.
BackdropStyle backdropStyle(bool light) {
    if (light)
        return {_UIBackdropViewSettingsAdaptiveLight::settingsForStyle(2060),
                UIColor::colorWithWhiteAlpha(1, 0.7), UIColor::whiteColor()};
    return {_UIBackdropViewSettingsDark::settingsForStyle(2030), UIColor::clearColor(),
            UIColor::clearColor()};
}

Ref<_UIBackdropView> makeBackdrop(CGRect frame, const Ref<_UIBackdropViewSettings>& settings,
                                  const Ref<UIColor>& color) {
    Ref<_UIBackdropView> backdrop = alloc<_UIBackdropView>();
    // Autosizing is off because the bubble and the panel get their frames by hand, first at full
    // size, then at the foot, then in the animation.
    backdrop->initWithFrameAutosizesToFitSuperviewSettings(frame, NO, settings);
    backdrop->setBackgroundColor(color);
    // Without masking, the rounded corners would not clip the backdrop's contents.
    backdrop->layer()->setMasksToBounds(YES);
    return backdrop;
}

// A template copy of the system's own status icon, so that the icon shows above the dimmed screen.
Ref<UIImageView> makeIconCopy(const id& springBoard, bool light) {
    Ref<UIView> itemView = cast<UIView>(send<id>(springBoard, "trivela"));
    Ref<UIImageView> copy = alloc<UIImageView>();
    // Without a status item view the copy gets an empty frame, and without an icon it gets no
    // image.
    copy->initWithFrame(itemView ? itemView->frame() : CGRectZero);
    Ref<UIImage> icon = cast<UIImage>(send<id>(send<id>(itemView, "contentsImage"), "image"));
    // As a template the icon gives only its shape; the colour comes from the tint set below.
    copy->setImage(icon ? icon->imageWithRenderingMode(UIImageRenderingModeAlwaysTemplate) : nullptr);
    copy->setTintColor(light ? UIColor::whiteColor() : UIColor::blackColor());
    copy->setContentMode(UIViewContentModeCenter);
    copy->setTag(iconCopyTag);
    return copy;
}

Ref<NewUIScrollView> makeTileArea(CGRect frame, bool paging) {
    Ref<NewUIScrollView> area = alloc<NewUIScrollView>();
    area->initWithFrame(frame);
    area->setPagingEnabled(paging);
    area->setBackgroundColor(UIColor::clearColor());
    area->setShowsHorizontalScrollIndicator(NO);
    area->setShowsVerticalScrollIndicator(NO);
    return area;
}

// SpringBoard's generic icon: an app showing it has no icon of its own.
Ref<UIImage> placeholderIcon() {
    id iconView = sb::iconViewForIdentifier("com.apple.WebViewService");
    return cast<UIImage>(send<id>(send<id>(iconView, "_iconImageView"), "contentsImage"));
}

// One tile per listed app, placed in list order. Answers the number of tiles made. A card's size comes from
// its snapshot, so cards are made whole; other tiles are made whole when they lie on the first page or its
// neighbour, and deferred otherwise.
int addTiles(const Ref<NewUIScrollView>& area, const TileContext& context, CGFloat iconHeight) {
    CGRect frame = area->frame();
    AppListPlacement placement(frame.size.width, frame.size.height, iconHeight,
                               settingsStore::boolValue("paging"));
    CGFloat iconWidth = sb::defaultIconSize().width;
    int perPage = numberOfRows();
    DeferredTiles& deferred = area->deferredTiles();
    // Set before any tile is deferred: the scroll view reads springBoard from this context when a
    // later fill succeeds.
    deferred.setContext(context);
    for (ListedApp& app : listedApps(placeholderIcon())) {
        CGRect tileFrame = placement.nextTileFrame(perPage, iconWidth - app.spacing);
        Ref<UIView> tile;
        if (context.cards) {
            // The last argument is true for the first card, the one that records lastGheight.
            tile = buildTile(app, tileFrame, context, placement.tileCount() == 1);
        } else {
            // The shell must be made before the next line, which moves the app's data away.
            tile = makeTileShell(app, tileFrame);
            deferred.defer(tile, std::move(app));
        }
        area->addSubview(tile);
        // The built width is reported back because a card may differ from the frame it was
        // offered, and the next tile is placed after it.
        placement.tileBuilt(tile->frame().size.width);
    }
    // Runs once all the tiles are in the area, so that those near the first page are whole before
    // the panel grows.
    deferred.fillNear(*area);
    return placement.tileCount();
}

void addPageDots(const Ref<UIView>& container, int tileCount, bool light) {
    int pages = appListGeometry::pageCount(tileCount, numberOfRows());
    // With no pages there is no dots view at all, which is why code looking it up by tag checks
    // for null.
    if (pages == 0)
        return;
    Ref<UIView> dots = alloc<UIView>();
    dots->initWithFrame(appListGeometry::pageDotsFrame(pages, container->frame().size.width));
    dots->setTag(pageDotsTag);
    for (int i = 0; i < pages; ++i) {
        Ref<UIView> dot = alloc<UIView>();
        dot->initWithFrame(appListGeometry::pageDotFrame(i));
        // The tag is the page index that NewUIScrollView::updatePageDots compares with the current
        // page.
        dot->setTag(i);
        dot->layer()->setMasksToBounds(YES);
        dot->layer()->setCornerRadius(3);
        Ref<UIColor> current = light ? UIColor::blackColor() : UIColor::whiteColor();
        // A new area starts at offset 0, so the first dot is the lit one.
        dot->setBackgroundColor(i == 0 ? current : UIColor::grayColor());
        dots->addSubview(dot);
    }
    container->addSubview(dots);
}

void updateContentSize(const Ref<NewUIScrollView>& area, int tileCount, bool paging) {
    std::vector<CGRect> frames;
    // Every subview counts as a tile here, so this must run before the empty text is added.
    for (const Ref<UIView>& tile : area->subviews())
        frames.push_back(tile->frame());
    // In paging mode the places left empty by the tiles are counted into the width, so that the
    // last page can be scrolled to.
    int padding = paging ? appListGeometry::emptyPlaces(tileCount, numberOfRows()) : 0;
    CGFloat width = appListGeometry::contentWidth(frames, area->frame().size.width, padding);
    // A content height of 0 leaves nothing to scroll vertically.
    area->setContentSize(CGSizeMake(width, 0));
}

// The first card grew downward and the others upward: the area takes the first card's height and every
// card the first card's top.
CGFloat enlargeForCards(const Ref<UIView>& container, const Ref<NewUIScrollView>& area) {
    CGRect frame = container->frame();
    frame.size.height = lastGheight;
    container->setFrame(frame);
    // The container starts at (0, 0), so its frame also serves as the area's frame within it.
    area->setFrame(frame);
    // From here gheight is the cards' height, for all code that reads the tile height later.
    gheight = lastGheight;
    // Needs at least one tile; the caller checks the count first.
    CGFloat top = area->subviews().front()->frame().origin.y;
    for (const Ref<UIView>& tile : area->subviews()) {
        CGRect tileFrame = tile->frame();
        tileFrame.origin.y = top;
        tile->setFrame(tileFrame);
    }
    return lastGheight;
}

void grow(const id& springBoard, const Ref<UIView>& bubble, const Ref<UIView>& panel, CGRect bubbleFrame,
          CGRect target) {
    bool blur = settingsStore::boolValue("blur");
    // A lambda does not capture a global, so a local reference keeps this opening's window for the
    // animation block.
    Ref<UIWindow> overlay = window;
    UIView::animateWithDurationAnimationsCompletion(
        animationDuration(0.5),
        [=] {
            bubble->setFrame(bubbleFrame);
            panel->setFrame(target);
            // The explicit animation takes the radius from 0 to 10 and is removed when it ends.
            // The layer's own value is therefore set to 10 as well, or the corners would turn
            // square again.
            Ref<CABasicAnimation> corner = CABasicAnimation::withKeyPath("cornerRadius");
            corner->setTimingFunction(CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionLinear));
            corner->setFromValue(CGFloat(0));
            corner->setToValue(CGFloat(10));
            corner->setDuration(0.5);
            panel->layer()->addAnimationForKey(corner, "cornerRadius");
            panel->layer()->setCornerRadius(10);
            if (Ref<UIView> backdrop = overlay->viewWithTag(windowBackdropTag); blur && backdrop)
                backdrop->setAlpha(1);
        },
        [springBoard](BOOL) { send<void>(springBoard, "liveClock"); });
    // Runs as soon as the animation is set up, not after it, so the panel lies above its sibling
    // views while it grows.
    overlay->bringSubviewToFront(panel);
}

// The bubble and the panel start as one point at the status item's foot; the grow animation opens them.
Ref<_UIBackdropView> makeBubble(const PanelPlacement& placement, const BackdropStyle& style) {
    Ref<_UIBackdropView> bubble = makeBackdrop(placement.bubbleFrame(), style.settings, style.bubbleColor);
    bubble->setTag(bubbleTag);
    // Taken from the full width, before the bubble shrinks to the foot: a width of 12 gives a
    // radius of 24, while the foot's would give 0.
    bubble->layer()->setCornerRadius(2 * bubble->frame().size.width);
    bubble->setFrame(placement.footFrame());
    return bubble;
}

Ref<_UIBackdropView> makePanel(const PanelPlacement& placement, const BackdropStyle& style) {
    // Reads the global gheight, which must already hold this opening's height.
    CGRect frame = CGRectMake(placement.panelX(), placement.panelY(), placement.panelWidth(), gheight);
    Ref<_UIBackdropView> panel = makeBackdrop(frame, style.settings, style.panelColor);
    panel->setTag(panelTag);
    panel->layer()->setCornerRadius(0);
    // Shrunk only after it was made at full size; grow() then opens it to the target frame.
    panel->setFrame(placement.footFrame());
    return panel;
}

// The tiles, the page dots and the content size, or the empty text. Answers the number of tiles.
int fillTileArea(const Ref<UIView>& container, const Ref<NewUIScrollView>& area, const TileContext& context,
                 CGFloat iconHeight, bool paging) {
    int tileCount = addTiles(area, context, iconHeight);
    if (paging)
        addPageDots(container, tileCount, context.light);
    // Comes before the empty text below, whose frame would otherwise be measured as a tile.
    updateContentSize(area, tileCount, paging);
    if (tileCount == 0) {
        area->addSubview(panelEmptyLabel(area->frame()));
        datas.clear();
    }
    return tileCount;
}

// The container ends with the page dots in front; the icon copy goes above the bubble and the panel.
void assemble(const Ref<UIView>& bubble, const Ref<UIView>& panel, const Ref<UIView>& container,
              const Ref<UIView>& iconCopy) {
    panel->addSubview(container);
    // Lock pages join the container after the dots and would otherwise cover them.
    if (Ref<UIView> dots = container->viewWithTag(pageDotsTag))
        container->bringSubviewToFront(dots);
    window->addSubview(bubble);
    window->addSubview(panel);
    // The copy is made transparent rather than left out, so it can still be found by its tag.
    if (UIApplication::sharedApplication()->isStatusBarHidden() && (last == 3 || last == 4))
        iconCopy->setAlpha(0);
    window->addSubview(iconCopy);
}

} // namespace

void prepareUI(id self, SEL, id itemView) {
    // A second call while the panel is shown would reset the globals the open panel depends on, so
    // it ends here, as does a call without a window.
    if (isShow || !window)
        return;
    // Settles needPasscode for this opening; it has to come before panelLockApplies() is asked
    // below.
    decidePanelLock();
    CGSize icon = sb::defaultIconSize();
    isShow = YES;
    releaseTileSwipeDelegates();

    bool light = settingsStore::boolValue("light");
    bool paging = settingsStore::boolValue("paging");
    BackdropStyle style = backdropStyle(light);
    CGSize screen = springBoardInterface::portraitScreenSize();
    long orientation = UIApplication::sharedApplication()->statusBarOrientation();
    Ref<UIView> item = cast<UIView>(itemView);
    CGRect itemFrame = item ? item->frame() : CGRectZero;
    PanelPlacement placement(screen, itemFrame, orientation);
    CGFloat width = placement.panelWidth();
    // With icons 60 high this gives 60 + 36 = 96, or 106 with the 10 for the page dots.
    gheight = icon.height + 36 + (paging ? 10 : 0);
    // The panel's height parts from gheight when lock pages are added: height follows the page in
    // front, while gheight keeps the tiles' height for the unlock to return to.
    CGFloat height = gheight;
    lastx = itemFrame.origin.x;

    Ref<_UIBackdropView> bubble = makeBubble(placement, style);
    Ref<_UIBackdropView> panel = makePanel(placement, style);
    // Reset before any tile is built. The unlock flow takes a value above 0 to mean that cards
    // were built, so one left from an earlier opening would mislead it.
    lastGheight = 0;

    Ref<UIImageView> iconCopy = makeIconCopy(self, light);

    Ref<UIView> container = alloc<UIView>();
    container->initWithFrame(CGRectMake(0, 0, width, gheight));
    container->setBackgroundColor(UIColor::clearColor());
    Ref<NewUIScrollView> area = makeTileArea(container->frame(), paging);
    for (const Ref<UIView>& view : {Ref<UIView>(bubble), Ref<UIView>(panel), Ref<UIView>(area), container})
        view->setUserInteractionEnabled(YES);
    // Where the bubble reaches the panel's edge it is hidden from the start.
    bubble->setAlpha(placement.bubbleReachesPanelEdge() ? 0 : 1);

    TileContext context{self,        light, settingsStore::boolValue("ca"), settingsStore::boolValue("close"),
                        orientation, screen};
    // The tile area is the container's first subview, before the page dots: that is where the lock, the
    // clock and the tile actions find it.
    container->addSubview(area);
    int tileCount = fillTileArea(container, area, context, icon.height, paging);
    container->setTag(containerTag);
    // A panel that opens without lock pages shows its cards whole, even when the lock was asked for but no
    // passcode is stored.
    if (panelLockApplies())
        height = addLockPages(self, container, tileCount);
    else if (context.cards && tileCount > 0)
        height = enlargeForCards(container, area);

    assemble(bubble, panel, container, iconCopy);
    send<void>(self, "liveClock");

    // Asked for last, since the target depends on the height that the lock pages or the cards
    // settled.
    PanelPlacement::Target target = placement.target(height, settingsStore::boolValue("rech"),
                                                     settingsStore::stringValue("position").value_or(""),
                                                     springBoardInterface::reachabilityModeActive());
    // May hide a bubble that was left visible above; done before the animation so that it is not
    // seen growing.
    if (target.hidesBubble)
        bubble->setAlpha(0);
    grow(self, bubble, panel, placement.bubbleFrame(), target.frame);
}
