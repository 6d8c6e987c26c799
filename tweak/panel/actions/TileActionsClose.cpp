#include "tweak/panel/actions/TileActionsClose.h"

#include "host/uikit/UIGestureRecognizer.h"
#include "host/uikit/UIView.h"
#include "tweak/core/Globals.h"
#include "tweak/panel/actions/TileActionsCloseEffect.h"
#include "tweak/panel/applist/AppList.h"
#include "tweak/panel/applist/AppListRelayout.h"
#include "tweak/panel/visual/AnimationDuration.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

void collapse(const Ref<UIView>& view) {
    CGSize size = view->frame().size;
    view->setFrame(CGRectMake(size.width * 0.5, size.height * 0.5, 0, 0));
}

void collapseContents(const Ref<UIView>& tile) {
    for (const Ref<UIView>& view : tile->subviews()) {
        collapse(view);
        for (const Ref<UIView>& inner : view->subviews())
            collapse(inner);
    }
}

// Each tile right of the gap moves one slot left: the one that followed the closed tile into its place,
// the others to the x their left neighbour had.
void slideIntoGap(const Ref<UIView>& area, CGFloat gapX, std::size_t gapIndex, CGFloat step) {
    std::vector<Ref<UIView>> tiles = area->subviews();
    std::vector<CGFloat> xs;
    for (const Ref<UIView>& tile : tiles)
        xs.push_back(tile->frame().origin.x);
    for (std::size_t k = tiles.size(); k-- > 0;) {
        if (xs[k] <= gapX)
            continue;
        CGRect frame = tiles[k]->frame();
        frame.origin.x = k == gapIndex ? gapX : k == 0 ? step : xs[k - 1];
        tiles[k]->setFrame(frame);
    }
}

void removeAndSlide(const Ref<UIView>& tile, const Ref<UIView>& area, CGRect frame, std::size_t index,
                    const std::string& identifier) {
    // Closed twice over (a drag's flight and the menu's OK): the first close does the work.
    if (tile->superview() != area)
        return;
    tile->setFrame(CGRectMake(frame.origin.x, frame.origin.y, 0, 0));
    CGFloat width = area->frame().size.width;
    int perPage = numberOfRows();
    tile->removeFromSuperview();
    CGFloat step = width / (perPage + 1);
    // The close goes through even when an animation was cut short: the tile is gone either way.
    UIView::animateWithDurationAnimationsCompletion(
        animationDuration(0.3), [&] { slideIntoGap(area, frame.origin.x, index, step); },
        [area, identifier](BOOL) {
            applyCloseEffect(identifier);
            relayoutTileArea(area, identifier);
        });
}

} // namespace

void close(id self, SEL, id recognizer) {
    Ref<UIGestureRecognizer> tapRecognizer = cast<UIGestureRecognizer>(recognizer);
    Ref<UIView> icon = tapRecognizer ? tapRecognizer->view() : nullptr;
    send<void>(self, "closeIcon:", id(icon ? icon->superview() : nullptr));
}

void closeIcon(id, SEL, id tileObject) {
    isSliding = NO;
    Ref<UIView> tile = cast<UIView>(tileObject);
    Ref<UIView> area = tile ? tile->superview() : nullptr;
    if (!area)
        return;
    CGRect frame = tile->frame();
    std::string identifier = tile->layer()->name();
    std::erase(datas, identifier);
    const auto& siblings = area->subviews();
    std::size_t index = std::find(siblings.begin(), siblings.end(), tile) - siblings.begin();

    UIView::animateWithDurationAnimationsCompletion(
        animationDuration(0.3), [&] { collapseContents(tile); },
        [tile, area, frame, index, identifier](BOOL) {
            removeAndSlide(tile, area, frame, index, identifier);
        });
}
