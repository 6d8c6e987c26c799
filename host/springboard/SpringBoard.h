#pragma once

#include "host/uikit/UIApplication.h"

#include <string>

class UIStatusBarWindow;

// SpringBoard's application object: it launches the home screen, owns the status-bar window, knows the
// app in front, opens apps by identifier and turns the interface with the device.
class SpringBoard : public UIApplication {
    TRIVELA_OBJECT(SpringBoard, UIApplication)
public:
    // The shared application, when it is SpringBoard.
    static Ref<SpringBoard> shared();

    void applicationDidFinishLaunching(const id& application);
    id statusBarWindow() const;
    // The app in front, or nil on the home screen.
    id accessibilityTopDisplay() const;
    // Not suspended: the app comes to the front (once the device is unlocked, if it is locked).
    // Suspended: it starts in the background. NO for an identifier of no app.
    BOOL launchApplicationWithIdentifierSuspended(const std::string& identifier, BOOL suspended);
    void cancelAllLocalNotifications() { ++m_cancelledNotifications; }
    int cancelledNotificationCount() const { return m_cancelledNotifications; }

    void setStatusBarWindow(Ref<UIStatusBarWindow> window);
    // The status bar and its window hide and show together.
    void setStatusBarHiddenAnimated(BOOL hidden, BOOL animated);
    void setStatusBarHiddenAtOnce(BOOL hidden) { setStatusBarHiddenAnimated(hidden, NO); }
    void setStatusBarStyle(NSInteger style) override;
    // Turns the status bar and the home screen to an interface orientation (1 to 4).
    void setInterfaceOrientation(NSInteger orientation);

private:
    Ref<UIStatusBarWindow> m_statusBarWindow;
    int m_cancelledNotifications = 0;
};
