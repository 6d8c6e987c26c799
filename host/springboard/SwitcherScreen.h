#pragma once

#include "host/uikit/UIWindow.h"

#include <string>
#include <vector>

class SBApplication;

// The app switcher: the screen dimmed, and the recent apps in the switcher's order, each as its
// snapshot scaled down with its icon below.
class SwitcherScreen {
public:
    static constexpr CGFloat cardScale = 0.3;
    static constexpr CGFloat cardSpacing = 36;
    static constexpr CGFloat iconSize = 60;

    static SwitcherScreen& shared();

    void update();
    Ref<UIWindow> window() const { return m_window; }
    // The apps shown, left to right.
    const std::vector<std::string>& shownIdentifiers() const { return m_shown; }

private:
    void rebuildCards();
    void addCard(const SBApplication& app, CGFloat x);

    Ref<UIWindow> m_window;
    std::vector<std::string> m_shown;
};
