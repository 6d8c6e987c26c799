/*
 * Moves a tile with a vertical pan and decides on release whether it closes. The began state
 * records the finger's start and the tile's resting y in globals; the later states measure against
 * those, so they depend on a began state having come first. The area's scrolling is switched off
 * while a tile moves and on again at release.
 */
#include "tweak/panel/actions/TileActionsSwipe.h"

#include "host/uikit/UIGestureRecognizer.h"
#include "host/uikit/UIScrollView.h"
#include "host/uikit/UIWindow.h"
#include "tweak/core/Globals.h"
#include "tweak/visual/AnimationDuration.h"
#include "tweak/visual/ViewFrame.h"

namespace {

void animateY(const Ref<UIView>& view, CGFloat y, NSTimeInterval duration, UIViewCompletion completion) {
    UIView::animateWithDurationAnimationsCompletion(
        animationDuration(duration), [&] { setFrameY(view, y); }, std::move(completion));
}

void springBack(const Ref<UIView>& tile) {
    animateY(tile, firstLocation, 0.5, nullptr);
}

void followFinger(const Ref<UIView>& tile, const Ref<UIScrollView>& area) {
    if (send<BOOL>(area, "scrolling")) {
        springBack(tile);
        return;
    }
    float dy = static_cast<float>(endPoint.y - startPoint.y);
    float dx = static_cast<float>(endPoint.x - startPoint.x);
    // Vertical movement is tested first, so one point of dy outweighs a large dx and holds the
    // area still until release.
    if (dy != 0) {
        area->setScrollEnabled(NO);
        isSliding = YES;
    } else if (dx != 0) {
        springBack(tile);
        return;
    }
    setFrameY(tile, firstLocation + dy);
}

void release(const id& springBoard, const Ref<UIView>& tile, const Ref<UIScrollView>& area) {
    sliding = NO;
    CGFloat middle = area->frame().size.height * 0.5;
    CGRect frame = tile->frame();
    // The tile closes in the animation's completion, after this function has returned, so both
    // objects are captured by value.
    auto closeTile = [springBoard, tile](BOOL) { send<void>(springBoard, "closeIcon:", id(tile)); };
    // With an area 100 high (middle 50) and a tile 60 high, y 55 flies down to 200, y -15 (bottom
    // 45) flies up to -120, and y 10 springs back. Only the end of that spring clears isSliding
    // here.
    if (frame.origin.y > middle)
        animateY(tile, 2 * area->frame().size.height, 0.2, closeTile);
    else if (frame.origin.y + frame.size.height < middle)
        animateY(tile, -2 * frame.size.height, 0.2, closeTile);
    else
        animateY(tile, firstLocation, 0.5, [](BOOL) { isSliding = NO; });
    area->setScrollEnabled(YES);
}

} // namespace

void swipeToClose(id self, SEL, id recognizer) {
    Ref<UIGestureRecognizer> pan = cast<UIGestureRecognizer>(recognizer);
    Ref<UIView> tile = pan ? pan->view() : nullptr;
    Ref<UIScrollView> area = cast<UIScrollView>(id(tile ? tile->superview() : nullptr));
    if (!area)
        return;
    // Measured in the window because the tile itself moves with the finger.
    CGPoint location = pan->locationInView(window);
    switch (pan->state()) {
    case UIGestureRecognizerStateBegan:
        startPoint = location;
        endPoint = location;
        firstLocation = tile->frame().origin.y;
        sliding = YES;
        followFinger(tile, area);
        return;
    case UIGestureRecognizerStateEnded:
        endPoint = location;
        release(self, tile, area);
        return;
    default:
        endPoint = location;
        followFinger(tile, area);
    }
}
