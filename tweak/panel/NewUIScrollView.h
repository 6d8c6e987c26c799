#pragma once

#include "host/uikit/UIScrollView.h"

// The tile area: a scroll view that is its own delegate. It tells the tile actions whether the user is
// scrolling, so that a sideways scroll never drags a tile, and in paging mode it lights the page dot of
// the page that scrolling came to rest on.
class NewUIScrollView : public UIScrollView {
    TRIVELA_OBJECT(NewUIScrollView, UIScrollView)
public:
    // Any change of the content offset, by touch or by code, counts as scrolling.
    void scrollViewDidScroll(const id& scrollView);
    void scrollViewDidEndDraggingWillDecelerate(const id& scrollView, BOOL decelerate);
    void scrollViewDidEndDecelerating(const id& scrollView);
    NewUIScrollView* initWithFrame(CGRect frame) override;
    BOOL scrolling() const { return m_isScrolling; }

private:
    void updatePageDots();

    BOOL m_isScrolling = NO;
};
