/*
 * Lays out the home screen as a strip of pages above a dock. The setters replace icons or the page
 * number and mark the view for layout; layoutSubviews then sizes everything and moves the strip to
 * the current page. initWithFrame has to run first, since setPages and setDockIcons use the
 * container and dock it makes.
 */
#include "host/springboard/SBRootFolderView.h"

#include "host/springboard/SBDockIconListView.h"
#include "host/springboard/SBIconView.h"
#include "host/springboard/SpringBoardClass.h"
#include "host/uikit/UIDevice.h"

#include <algorithm>

TRIVELA_SPRINGBOARD_CLASS(SBRootFolderView, [](ClassBuilder<SBRootFolderView>&) {});

namespace {

bool isPad() {
    return UIDevice::currentDevice()->model().starts_with("iPad");
}

// Four columns of five rows upright, five of four on its side; an iPhone keeps its four by five.
SBIconListView::Grid pageGrid(CGSize pageSize) {
    if (!isPad())
        return {4, 5, 16, 28, 10};
    // The dock's height is already taken off here: 768 by 1024 leaves a page of 768 by 900, while
    // 1024 by 768 leaves 1024 by 644.
    if (pageSize.width < pageSize.height)
        return {4, 5, 80, 60, 30};
    return {5, 4, 90, 40, 20};
}

} // namespace

SBRootFolderView* SBRootFolderView::initWithFrame(CGRect frame) {
    UIView::initWithFrame(frame);
    m_pageContainer = alloc<UIView>()->initWithFrame(CGRectZero);
    addSubview(m_pageContainer);
    m_dock = alloc<SBDockIconListView>();
    m_dock->initWithFrame(CGRectZero);
    m_dock->setBackgroundColor(UIColor::colorWithWhiteAlpha(1, 0.25));
    addSubview(m_dock);
    return this;
}

Ref<SBDockIconListView> SBRootFolderView::dock() const {
    return m_dock;
}

CGFloat SBRootFolderView::dockHeight() const {
    return isPad() ? 124 : 96;
}

void SBRootFolderView::setPages(const std::vector<std::vector<Ref<SBIconView>>>& pages) {
    // Clearing m_pages alone would leave the old pages in the container beside the new ones.
    for (const auto& page : m_pages)
        page->removeFromSuperview();
    m_pages.clear();
    for (const auto& icons : pages) {
        Ref<SBIconListView> page = alloc<SBIconListView>();
        page->initWithFrame(CGRectZero);
        page->setIconViews(icons);
        m_pageContainer->addSubview(page);
        m_pages.push_back(page);
    }
    setNeedsLayout();
}

void SBRootFolderView::setDockIcons(std::vector<Ref<SBIconView>> icons) {
    m_dock->setIconViews(std::move(icons));
    setNeedsLayout();
}

void SBRootFolderView::setCurrentPage(NSInteger page) {
    auto last = static_cast<NSInteger>(m_pages.size()) - 1;
    // With no pages last is -1, and std::clamp needs an upper bound no lower than 0, hence the
    // inner max. With three pages, 5 becomes 2 and -1 becomes 0.
    m_currentPage = std::clamp<NSInteger>(page, 0, std::max<NSInteger>(last, 0));
    setNeedsLayout();
}

void SBRootFolderView::layoutSubviews() {
    CGSize size = bounds().size;
    CGSize pageSize = CGSizeMake(size.width, size.height - dockHeight());
    // The strip moves, not the pages. At a width of 320 with three pages and page 2 current, it is
    // 960 wide and starts at -640, which brings the page at 640 into view.
    m_pageContainer->setFrame(CGRectMake(
        -static_cast<CGFloat>(m_currentPage) * size.width, 0,
        size.width * static_cast<CGFloat>(std::max<std::size_t>(m_pages.size(), 1)), pageSize.height));
    SBIconListView::Grid grid = pageGrid(pageSize);
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        m_pages[i]->setFrame(
            CGRectMake(static_cast<CGFloat>(i) * size.width, 0, pageSize.width, pageSize.height));
        m_pages[i]->layoutIcons(grid);
    }
    m_dock->setFrame(CGRectMake(0, pageSize.height, size.width, dockHeight()));
    m_dock->layoutIcons({0, 1, SBDockIconListView::sideInset, 16, 0});
}
