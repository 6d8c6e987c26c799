#pragma once

#include "host/uikit/UIWindow.h"

class UIStatusBar;

// SpringBoard's status-bar window: the status bar as its first subview, along the top edge of the
// interface in each orientation.
class UIStatusBarWindow : public UIWindow {
    TRIVELA_OBJECT(UIStatusBarWindow, UIWindow)
public:
    static constexpr CGFloat barHeight = 20;

    // The rotation that turns portrait content to an interface orientation (1 to 4).
    static CGFloat rotationAngle(NSInteger orientation);

    UIStatusBarWindow* initWithFrame(CGRect frame) override;
    Ref<UIStatusBar> statusBar() const;
    void setOrientation(NSInteger orientation);

private:
    Ref<UIStatusBar> m_statusBar;
};
