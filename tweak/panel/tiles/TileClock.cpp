#include "tweak/panel/tiles/TileClock.h"

#include "host/uikit/UIView.h"
#include "tweak/panel/PanelTags.h"

namespace {

struct ClockPart {
    CGRect frame;
    Ref<UIColor> color;
    NSInteger tag;
};

bool isHand(NSInteger tag) {
    return tag != 0;
}

} // namespace

void addClockHands(const Ref<UIView>& tileImage) {
    CGFloat w = tileImage->frame().size.width;
    CGFloat h = tileImage->frame().size.height;
    Ref<UIColor> minuteColor = UIColor::blackColor();
    Ref<UIColor> secondColor = UIColor::redColor();
    // Back to front: the second hand lies on top.
    const ClockPart parts[] = {
        {CGRectMake((w - 2) / 2, 3 * h / 8, 2, h / 4), minuteColor, hourHandTag},
        {CGRectMake((w - 2) / 2, h / 3, 2, h / 3), minuteColor, minuteHandTag},
        {CGRectMake((w - 3) / 2, (h - 3) / 2, 3, 3), minuteColor, 0},
        {CGRectMake((w - 2) / 2, (h - 2) / 2, 2, 2), secondColor, 0},
        {CGRectMake((w - 1) / 2, h / 4 + 3, 1, h / 2 - 6), secondColor, secondHandTag},
    };
    for (const ClockPart& part : parts) {
        Ref<UIView> view = alloc<UIView>();
        view->initWithFrame(part.frame);
        view->setBackgroundColor(part.color);
        view->setTag(part.tag);
        view->layer()->setMasksToBounds(YES);
        view->layer()->setCornerRadius(part.frame.size.width / 2);
        // Each hand's frame is centred on the face, so a foot anchor leaves its foot on the centre.
        if (isHand(part.tag))
            view->layer()->setAnchorPoint(CGPointMake(0.5, 1.0));
        tileImage->addSubview(view);
    }
}
