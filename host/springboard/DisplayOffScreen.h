#pragma once

#include "host/uikit/UIWindow.h"

// A dark display: black over everything, the status bar too.
class DisplayOffScreen {
public:
    static DisplayOffScreen& shared();

    void update();
    Ref<UIWindow> window() const { return m_window; }

private:
    Ref<UIWindow> m_window;
};
