#pragma once

#include "host/settingsapp/PrefsListController.h"
#include "host/uikit/UINavigationController.h"
#include "host/uikit/statusbar/UIStatusBarWindow.h"

// The Settings application of one process: its window with a navigation controller whose first page
// lists the preference bundles, and the status bar above it.
class SettingsApp {
public:
    // Launches the app: windows shown, the first page on screen.
    explicit SettingsApp(PrefsListController::BundleLoader loader);
    ~SettingsApp();
    SettingsApp(const SettingsApp&) = delete;
    SettingsApp& operator=(const SettingsApp&) = delete;

    Ref<UIWindow> window() const { return m_window; }
    Ref<UINavigationController> navigationController() const { return m_navigation; }
    bool openEntry(const std::string& label) { return m_firstPage->openEntry(label); }
    // Turns the interface to an orientation (1 to 4), telling the controllers on screen.
    void rotate(NSInteger orientation);

private:
    Ref<UIWindow> m_window;
    Ref<UIStatusBarWindow> m_statusBar;
    Ref<UINavigationController> m_navigation;
    Ref<PrefsListController> m_firstPage;
};
