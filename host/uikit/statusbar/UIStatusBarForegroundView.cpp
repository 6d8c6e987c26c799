/*
 * Places the item views in one pass over the subviews, using two cursors that start at the edge
 * insets and move towards each other. Views on the same side therefore stand in subview order, the
 * first one nearest its edge. Widths are taken as they are; each view has already sized itself to
 * its image.
 */
#include "host/uikit/statusbar/UIStatusBarForegroundView.h"

#include "host/uikit/statusbar/UIStatusBarItem.h"
#include "host/uikit/statusbar/UIStatusBarItemView.h"

TRIVELA_CLASS(UIStatusBarForegroundView, [](ClassBuilder<UIStatusBarForegroundView>&) {});

void UIStatusBarForegroundView::layoutSubviews() {
    CGSize size = bounds().size;
    CGFloat left = edgeInset;
    CGFloat right = size.width - edgeInset;
    for (const auto& subview : subviews()) {
        Ref<UIStatusBarItemView> view = cast<UIStatusBarItemView>(subview);
        // Other subviews, and item views without an item, keep their frames and take up no room.
        if (!view || !view->item())
            continue;
        CGRect frame = view->frame();
        CGFloat width = frame.size.width;
        CGFloat y = (size.height - frame.size.height) / 2;
        switch (view->item()->side()) {
        case UIStatusBarItem::Side::Left:
            view->setFrame(CGRectMake(left, y, width, frame.size.height));
            left += width + spacing;
            break;
        case UIStatusBarItem::Side::Centre:
            // A centred item neither reads nor moves the cursors.
            view->setFrame(CGRectMake((size.width - width) / 2, y, width, frame.size.height));
            break;
        case UIStatusBarItem::Side::Right:
            // The width comes off before placing, since a frame is set by its left edge: in a bar
            // 320 wide, a 25-point view lands at 314 - 25 = 289 and the next one ends at 283.
            right -= width;
            view->setFrame(CGRectMake(right, y, width, frame.size.height));
            right -= spacing;
            break;
        }
    }
}
