#pragma once

#include "host/uikit/statusbar/UIStatusBarItemView.h"

// The battery: its charge in percent, and the outline filled to that level.
class UIStatusBarBatteryItemView : public UIStatusBarItemView {
    TRIVELA_OBJECT(UIStatusBarBatteryItemView, UIStatusBarItemView)
public:
    static void setBatteryLevel(int percent);
    static int batteryLevel();

protected:
    Ref<UIImage> contentImage() const override;
};
