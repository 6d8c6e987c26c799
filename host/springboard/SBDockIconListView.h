#pragma once

#include "host/springboard/SBIconListView.h"

// The dock: one row of icons, centred, on a frosted shelf, within the screen's width.
class SBDockIconListView : public SBIconListView {
    TRIVELA_OBJECT(SBDockIconListView, SBIconListView)
public:
    static constexpr CGFloat iconSpacing = 40; // at most
    static constexpr CGFloat sideInset = 16;   // at least

    void layoutIcons(const Grid& grid) override;
};
