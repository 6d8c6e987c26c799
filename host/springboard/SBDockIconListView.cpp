/*
 * Spreads the dock's icon views along one centred row. It takes only the insets from the grid,
 * never its rows or columns.
 */
#include "host/springboard/SBDockIconListView.h"

#include "host/springboard/SBIconView.h"
#include "host/springboard/SpringBoardClass.h"

#include <algorithm>

TRIVELA_SPRINGBOARD_CLASS(SBDockIconListView, [](ClassBuilder<SBDockIconListView>&) {});

// A narrow screen (an iPhone's) brings the icons closer, so that the whole row stays on screen.
void SBDockIconListView::layoutIcons(const Grid& grid) {
    const auto& views = iconViews();
    if (views.empty())
        return;
    CGSize icon = views.front()->bounds().size;
    auto count = static_cast<CGFloat>(views.size());
    CGFloat room = bounds().size.width - 2 * grid.sideInset - count * icon.width;
    // At a width of 320 with four 60-point icons and a side inset of 16, room is 48, so spacing is
    // 16 and x starts at 16. A lone icon skips the division by zero.
    CGFloat spacing = count > 1 ? std::clamp<CGFloat>(room / (count - 1), 0, iconSpacing) : 0;
    CGFloat x = (bounds().size.width - count * icon.width - (count - 1) * spacing) / 2;
    for (const auto& view : views) {
        view->setFrame(CGRectMake(x, grid.topInset, icon.width, icon.height));
        x += icon.width + spacing;
    }
}
