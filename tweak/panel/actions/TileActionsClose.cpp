#include "tweak/panel/actions/TileActionsClose.h"

#include "host/uikit/UIGestureRecognizer.h"
#include "host/uikit/UIView.h"
#include "tweak/core/Globals.h"
#include "tweak/core/SettingsStore.h"
#include "tweak/panel/actions/TileActionsCloseEffect.h"
#include "tweak/panel/applist/AppList.h"
#include "tweak/panel/applist/AppListPlacement.h"
#include "tweak/panel/applist/AppListRelayout.h"
#include "tweak/visual/AnimationDuration.h"
#include "tweak/visual/ViewFrame.h"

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

// The tiles left take the places a fresh layout gives them. Closes that overlap (a second close icon
// tapped while the first close still runs, or the menu's OK closing them all) each see the tiles as the
// earlier ones left them, so none ends on another's place or leaves a gap.
void slideToFreshPlaces(const Ref<UIView>& area, int perPage) {
    const std::vector<Ref<UIView>>& tiles = area->subviews();
    std::vector<CGFloat> widths;
    for (const Ref<UIView>& tile : tiles)
        widths.push_back(tile->frame().size.width);
    std::vector<CGFloat> xs =
        freshTileXs(area->frame().size.width, widths, perPage, settingsStore::boolValue("paging"));
    for (std::size_t k = 0; k < tiles.size(); ++k)
        setFrameX(tiles[k], xs[k]);
    // Tiles that slide within a page of the view get their views.
    area->setNeedsLayout();
}

void removeAndSlide(const Ref<UIView>& tile, const Ref<UIView>& area, CGRect frame,
                    const std::string& identifier) {
    // Closed twice over (a drag's flight and the menu's OK): the first close does the work.
    if (tile->superview() != area)
        return;
    tile->setFrame(CGRectMake(frame.origin.x, frame.origin.y, 0, 0));
    int perPage = numberOfRows();
    tile->removeFromSuperview();
    // The close goes through even when an animation was cut short: the tile is gone either way.
    UIView::animateWithDurationAnimationsCompletion(
        animationDuration(0.3), [&] { slideToFreshPlaces(area, perPage); },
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

    UIView::animateWithDurationAnimationsCompletion(
        animationDuration(0.3), [&] { collapseContents(tile); },
        [tile, area, frame, identifier](BOOL) { removeAndSlide(tile, area, frame, identifier); });
}
