#include "host/springboard/SBDockIconListView.h"

#include "host/springboard/SBIconView.h"
#include "host/springboard/SpringBoardClass.h"

TRIVELA_SPRINGBOARD_CLASS(SBDockIconListView, [](ClassBuilder<SBDockIconListView>&) {});

void SBDockIconListView::layoutIcons(const Grid& grid) {
    const auto& views = iconViews();
    if (views.empty())
        return;
    CGSize icon = views.front()->bounds().size;
    auto count = static_cast<CGFloat>(views.size());
    CGFloat rowWidth = count * icon.width + (count - 1) * iconSpacing;
    CGFloat x = (bounds().size.width - rowWidth) / 2;
    for (const auto& view : views) {
        view->setFrame(CGRectMake(x, grid.topInset, icon.width, icon.height));
        x += icon.width + iconSpacing;
    }
}
