#pragma once

#include "host/uikit/UIView.h"

// The status bar's items, one item view each: left-hand items from the left edge, the time in the
// middle, right-hand items from the right edge inwards.
class UIStatusBarForegroundView : public UIView {
    TRIVELA_OBJECT(UIStatusBarForegroundView, UIView)
public:
    static constexpr CGFloat edgeInset = 6;
    static constexpr CGFloat spacing = 6;

    void layoutSubviews() override;
};
