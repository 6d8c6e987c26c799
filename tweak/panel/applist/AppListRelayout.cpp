#include "tweak/panel/applist/AppListRelayout.h"

#include "host/uikit/UILabel.h"
#include "host/uikit/UIScrollView.h"
#include "tweak/core/Globals.h"
#include "tweak/core/SettingsStore.h"
#include "tweak/panel/PanelEmptyState.h"
#include "tweak/panel/PanelTags.h"
#include "tweak/panel/applist/AppList.h"
#include "tweak/panel/applist/AppListGeometry.h"
#include "tweak/visual/AnimationDuration.h"

#include <algorithm>

namespace geometry = appListGeometry;

namespace {

// The dots of pages that are gone go from the last one; what is left is centred again, spaced as made.
void dropSurplusDots(const Ref<UIView>& dots, int pages) {
    NSInteger count = static_cast<NSInteger>(dots->subviews().size());
    for (NSInteger tag = count - 1; tag >= pages; --tag) {
        for (const Ref<UIView>& dot : std::vector(dots->subviews())) {
            if (dot->tag() == tag)
                dot->removeFromSuperview();
        }
    }
    if (count == pages || pages < 1)
        return;
    CGRect frame = dots->frame();
    CGFloat width = geometry::pageDotsWidth(pages);
    dots->setFrame(CGRectMake(frame.origin.x + (frame.size.width - width) / 2, frame.origin.y, width,
                              frame.size.height));
    int index = 0;
    for (const Ref<UIView>& dot : std::vector(dots->subviews())) {
        CGRect dotFrame = dot->frame();
        dotFrame.origin.x = geometry::pageDotFrame(index++).origin.x;
        dot->setFrame(dotFrame);
    }
}

// The empty text is the one subview of the area that is not a tile: a tile's layer carries its app.
bool isTile(const Ref<UIView>& view) {
    return !view->layer()->name().empty();
}

bool hasEmptyLabel(const Ref<UIScrollView>& tileArea) {
    for (const Ref<UIView>& view : tileArea->subviews()) {
        if (!isTile(view))
            return true;
    }
    return false;
}

// A page that is gone leaves the view on the new last page, its dot lit, as a scroll that came to rest
// there would.
void keepOnAPage(const Ref<UIScrollView>& tileArea, int pages) {
    CGFloat width = tileArea->frame().size.width;
    CGFloat lastPage = std::max(pages - 1, 0) * width;
    if (tileArea->contentOffset().x <= lastPage)
        return;
    UIView::animateWithDurationAnimationsCompletion(
        animationDuration(0.3), [&] { tileArea->setContentOffset(CGPointMake(lastPage, 0)); },
        [tileArea](BOOL) {
            if (tileArea->respondsToSelector("scrollViewDidEndDecelerating:"))
                send<void>(id(tileArea), "scrollViewDidEndDecelerating:", id(tileArea));
        });
}

void showEmptyLabel(const Ref<UIScrollView>& tileArea) {
    Ref<UILabel> label = panelEmptyLabel(tileArea->frame());
    label->setAlpha(0);
    tileArea->addSubview(label);
    datas.clear();
    UIView::animateWithDurationAnimations(animationDuration(0.3), [label] { label->setAlpha(1); });
}

} // namespace

void relayoutTileArea(const Ref<UIView>& tileView, const std::string&) {
    Ref<UIScrollView> tileArea = cast<UIScrollView>(tileView);
    if (!tileArea)
        return;
    std::vector<CGRect> tiles;
    for (const Ref<UIView>& tile : tileArea->subviews()) {
        if (isTile(tile))
            tiles.push_back(tile->frame());
    }
    int count = static_cast<int>(tiles.size());
    int padding = 0;
    if (settingsStore::boolValue("paging")) {
        int perPage = numberOfRows();
        int pages = geometry::pageCount(count, perPage);
        padding = geometry::emptyPlaces(count, perPage);
        Ref<UIView> container = tileArea->superview();
        if (Ref<UIView> dots = container ? container->viewWithTag(pageDotsTag) : nullptr)
            dropSurplusDots(dots, pages);
        keepOnAPage(tileArea, pages);
    }
    tileArea->setContentSize(
        CGSizeMake(geometry::contentWidth(tiles, tileArea->frame().size.width, padding), 0));
    // Overlapping closes each end here; the empty text comes once.
    if (count == 0 && !hasEmptyLabel(tileArea))
        showEmptyLabel(tileArea);
}
