#pragma once

#include "host/springboard/SBIconListView.h"

// The dock: one row of icons, centred, on a frosted shelf.
class SBDockIconListView : public SBIconListView {
    TRIVELA_OBJECT(SBDockIconListView, SBIconListView)
public:
    static constexpr CGFloat iconSpacing = 40;

    void layoutIcons(const Grid& grid) override;
};
