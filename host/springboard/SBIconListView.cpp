/*
 * Holds the icon views of one list and places them in a grid. Setting the views does not position
 * them; layoutIcons does.
 */
#include "host/springboard/SBIconListView.h"

#include "host/springboard/SBIconView.h"
#include "host/springboard/SpringBoardClass.h"

TRIVELA_SPRINGBOARD_CLASS(SBIconListView, [](ClassBuilder<SBIconListView>&) {});

void SBIconListView::setIconViews(std::vector<Ref<SBIconView>> views) {
    // The old views must leave before the new ones are added, or a view in both lists would end up
    // removed.
    for (const auto& view : m_iconViews)
        view->removeFromSuperview();
    m_iconViews = std::move(views);
    for (const auto& view : m_iconViews)
        addSubview(view);
}

void SBIconListView::layoutIcons(const Grid& grid) {
    CGSize size = bounds().size;
    CGSize icon = m_iconViews.empty() ? SBIconView::defaultIconSize() : m_iconViews.front()->bounds().size;
    // Four columns of 60-point icons in a width of 320 with insets of 16 step by 228 / 3 = 76. A
    // single column needs no step and would divide by zero.
    CGFloat columnStep =
        grid.columns > 1 ? (size.width - 2 * grid.sideInset - icon.width) / (grid.columns - 1) : 0;
    CGFloat rowStep =
        grid.rows > 1 ? (size.height - grid.topInset - grid.bottomInset - icon.height) / (grid.rows - 1) : 0;
    for (std::size_t i = 0; i < m_iconViews.size(); ++i) {
        auto column = static_cast<CGFloat>(i % grid.columns);
        // The row count only sets the spacing: icons past the last row carry on below it.
        auto row = static_cast<CGFloat>(i / grid.columns);
        m_iconViews[i]->setFrame(CGRectMake(grid.sideInset + column * columnStep,
                                            grid.topInset + row * rowStep, icon.width, icon.height));
    }
}
