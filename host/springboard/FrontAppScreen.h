#pragma once

#include "host/uikit/UIImageView.h"
#include "host/uikit/UIWindow.h"

#include <string>

// The app in front, drawn as its snapshot for the current orientation across the whole screen.
class FrontAppScreen {
public:
    static FrontAppScreen& shared();

    void update();
    Ref<UIWindow> window() const { return m_window; }

private:
    Ref<UIWindow> m_window;
    Ref<UIImageView> m_snapshot;
};
