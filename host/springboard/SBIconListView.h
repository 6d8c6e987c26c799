#pragma once

#include "host/uikit/UIView.h"

#include <vector>

class SBIconView;

// One page of the home screen, or the dock: icon views in rows and columns.
class SBIconListView : public UIView {
    TRIVELA_OBJECT(SBIconListView, UIView)
public:
    // Where a grid of icon views goes in a list of a given size.
    struct Grid {
        int columns;
        int rows;
        CGFloat sideInset;
        CGFloat topInset;
        CGFloat bottomInset;
    };

    void setIconViews(std::vector<Ref<SBIconView>> views);
    const std::vector<Ref<SBIconView>>& iconViews() const { return m_iconViews; }
    // Lays the icon views out in the grid, filling rows first, spread evenly between the insets.
    virtual void layoutIcons(const Grid& grid);

private:
    std::vector<Ref<SBIconView>> m_iconViews;
};
