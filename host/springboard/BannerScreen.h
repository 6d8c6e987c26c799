#pragma once

#include "host/uikit/UILabel.h"
#include "host/uikit/UIWindow.h"
#include "host/uikit/_UIBackdropView.h"

// The current banner: a dark translucent bar across the top with its title and message.
class BannerScreen {
public:
    static constexpr CGFloat barHeight = 72;
    static constexpr double slideSeconds = 0.3;

    static BannerScreen& shared();

    void update();
    Ref<UIWindow> window() const { return m_window; }

private:
    void build();
    void slideOut();

    Ref<UIWindow> m_window;
    Ref<_UIBackdropView> m_bar;
    Ref<UILabel> m_title;
    Ref<UILabel> m_message;
};
