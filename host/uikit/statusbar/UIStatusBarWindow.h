#pragma once

#include "host/uikit/UIWindow.h"

class UIStatusBar;

// SpringBoard's status-bar window: the status bar as its first subview, along the top edge of the
// interface in each orientation.
class UIStatusBarWindow : public UIWindow {
    TRIVELA_OBJECT(UIStatusBarWindow, UIWindow)
public:
    static constexpr CGFloat barHeight = 20;

    UIStatusBarWindow* initWithFrame(CGRect frame) override;
    Ref<UIStatusBar> statusBar() const;
    void setOrientation(NSInteger orientation);

private:
    Ref<UIStatusBar> m_statusBar;
};
