/*
 * Keeps three things in step with the tile area's movement: the flag that says whether it is
 * scrolling, the views of deferred tiles, and the page dots. As its own delegate it receives
 * UIKit's scroll callbacks. Offset changes and layout passes both lead to the deferred tiles,
 * while the dots change only once deceleration has ended.
 */
#include "tweak/panel/NewUIScrollView.h"

#include "host/uikit/UIColor.h"
#include "host/uikit/UIGestureRecognizer.h"
#include "tweak/core/SettingsStore.h"
#include "tweak/panel/PanelTags.h"
#include "tweak/visual/AnimationDuration.h"

void NewUIScrollView::scrollViewDidScroll(const id&) {
    m_isScrolling = YES;
    fillDeferredTiles();
}

void NewUIScrollView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    fillDeferredTiles();
}

// The clock's hands start with its views, as they do when the panel opens with it in view.
void NewUIScrollView::fillDeferredTiles() {
    // The message goes out only when the fill reports a result, not at every step of a scroll.
    if (m_deferredTiles.fillNear(*this))
        send<void>(m_deferredTiles.context().springBoard, "liveClock");
}

void NewUIScrollView::scrollViewDidEndDraggingWillDecelerate(const id&, BOOL) {
    // If the area glides on after the finger lifts, the next offset change sets the flag again and
    // the end of deceleration clears it.
    m_isScrolling = NO;
}

void NewUIScrollView::scrollViewDidEndDecelerating(const id&) {
    m_isScrolling = NO;
    updatePageDots();
}

NewUIScrollView* NewUIScrollView::initWithFrame(CGRect frame) {
    UIScrollView::initWithFrame(frame);
    setDelegate(id(this));
    return this;
}

void NewUIScrollView::updatePageDots() {
    const CGFloat width = frame().size.width;
    // The width check also protects the division below.
    if (!settingsStore::boolValue("paging") || width <= 0)
        return;
    // The cast drops the fraction: at a width of 320 an offset of 640 is page 2 and 639 still page
    // 1. A small negative offset from bouncing at the start gives page 0.
    const NSInteger page = static_cast<NSInteger>(static_cast<float>(contentOffset().x) / width);
    Ref<UIColor> highlight =
        settingsStore::boolValue("light") ? UIColor::blackColor() : UIColor::whiteColor();
    // The page dots live beside the tile area, in its superview.
    Ref<UIView> container = superview();
    Ref<UIView> dots = container ? container->viewWithTag(pageDotsTag) : nullptr;
    if (!dots)
        return;
    for (const Ref<UIView>& dot : dots->subviews()) {
        // Each dot's tag is its page index, given when the panel layout made the dots.
        Ref<UIColor> colour = dot->tag() == page ? highlight : UIColor::grayColor();
        UIView::animateWithDurationAnimations(animationDuration(0.25),
                                              [dot, colour] { dot->setBackgroundColor(colour); });
    }
}

// UIKit finds the delegate callbacks by these selectors, so a callback missing here would not be
// called.
TRIVELA_CLASS(NewUIScrollView, [](ClassBuilder<NewUIScrollView>& cls) {
    cls.method<&NewUIScrollView::scrollViewDidScroll>("scrollViewDidScroll:");
    cls.method<&NewUIScrollView::scrollViewDidEndDraggingWillDecelerate>(
        "scrollViewDidEndDragging:willDecelerate:");
    cls.method<&NewUIScrollView::scrollViewDidEndDecelerating>("scrollViewDidEndDecelerating:");
    cls.method<&NewUIScrollView::initWithFrame>("initWithFrame:");
    cls.method<&NewUIScrollView::scrolling>("scrolling");
});
