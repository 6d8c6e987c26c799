#pragma once

#include "host/uikit/UIScrollView.h"
#include "tweak/panel/tiles/DeferredTiles.h"

// The tile area: a scroll view that is its own delegate. It tells the tile actions whether the user is
// scrolling, so that a sideways scroll never drags a tile, and in paging mode it lights the page dot of
// the page that scrolling came to rest on. It makes the views of its deferred tiles as scrolling, or tiles
// sliding into their places, bring them within a page of the view.
class NewUIScrollView : public UIScrollView {
    TRIVELA_OBJECT(NewUIScrollView, UIScrollView)
public:
    // Any change of the content offset, by touch or by code, counts as scrolling.
    void scrollViewDidScroll(const id& scrollView);
    void scrollViewDidEndDraggingWillDecelerate(const id& scrollView, BOOL decelerate);
    void scrollViewDidEndDecelerating(const id& scrollView);
    NewUIScrollView* initWithFrame(CGRect frame) override;
    BOOL scrolling() const { return m_isScrolling; }
    void layoutSubviews() override;
    DeferredTiles& deferredTiles() { return m_deferredTiles; }

private:
    void updatePageDots();
    void fillDeferredTiles();

    BOOL m_isScrolling = NO;
    DeferredTiles m_deferredTiles;
};
