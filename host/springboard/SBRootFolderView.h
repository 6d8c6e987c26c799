#pragma once

#include "host/uikit/UIView.h"

#include <vector>

class SBDockIconListView;
class SBIconListView;
class SBIconView;

// The home screen's content: its pages side by side, the current one in view, and the dock below them.
class SBRootFolderView : public UIView {
    TRIVELA_OBJECT(SBRootFolderView, UIView)
public:
    SBRootFolderView* initWithFrame(CGRect frame) override;

    void setPages(const std::vector<std::vector<Ref<SBIconView>>>& pages);
    void setDockIcons(std::vector<Ref<SBIconView>> icons);
    const std::vector<Ref<SBIconListView>>& pages() const { return m_pages; }
    Ref<SBDockIconListView> dock() const;

    NSInteger currentPage() const { return m_currentPage; }
    void setCurrentPage(NSInteger page);
    // Lays pages and dock out for the view's bounds: rows and columns follow the bounds' orientation.
    void layoutSubviews() override;

private:
    CGFloat dockHeight() const;

    Ref<UIView> m_pageContainer;
    std::vector<Ref<SBIconListView>> m_pages;
    Ref<SBDockIconListView> m_dock;
    NSInteger m_currentPage = 0;
};
