#pragma once

#include "host/uikit/statusbar/UIStatusBarItemView.h"

// The Wi-Fi signal: the fan of arcs, at full strength.
class UIStatusBarDataNetworkItemView : public UIStatusBarItemView {
    TRIVELA_OBJECT(UIStatusBarDataNetworkItemView, UIStatusBarItemView)

protected:
    Ref<UIImage> contentImage() const override;
};
