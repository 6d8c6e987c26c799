/*
 * Keeps the application object's own state and the status-bar window in step, and hands app
 * launches to the workspace or to the app itself. The window is given to the object after its
 * creation, so the setters store a value on the application first and pass it to the window when
 * there is one. An orientation change goes to the status bar, then to the home screen, and ends in
 * a refresh of the screens above it. Callers that go through the runtime reach the methods by the
 * selectors registered here.
 */
#include "host/springboard/SpringBoard.h"

#include "host/springboard/SBApplication.h"
#include "host/springboard/SBApplicationController.h"
#include "host/springboard/SBIconController.h"
#include "host/springboard/SBWorkspace.h"
#include "host/springboard/Screens.h"
#include "host/springboard/SpringBoardClass.h"
#include "host/uikit/statusbar/UIStatusBar.h"
#include "host/uikit/statusbar/UIStatusBarWindow.h"

TRIVELA_SPRINGBOARD_CLASS(SpringBoard, [](ClassBuilder<SpringBoard>& cls) {
    cls.method<&SpringBoard::applicationDidFinishLaunching>("applicationDidFinishLaunching:");
    cls.method<&SpringBoard::statusBarWindow>("statusBarWindow");
    cls.method<&SpringBoard::accessibilityTopDisplay>("_accessibilityTopDisplay");
    cls.method<&SpringBoard::launchApplicationWithIdentifierSuspended>(
        "launchApplicationWithIdentifier:suspended:");
    cls.method<&SpringBoard::cancelAllLocalNotifications>("cancelAllLocalNotifications");
    cls.method<&SpringBoard::setStatusBarHiddenAnimated>("setStatusBarHidden:animated:");
    cls.method<&SpringBoard::setStatusBarHiddenAtOnce>("setStatusBarHidden:");
});

Ref<SpringBoard> SpringBoard::shared() {
    return cast<SpringBoard>(UIApplication::sharedApplication());
}

void SpringBoard::applicationDidFinishLaunching(const id&) {}

id SpringBoard::statusBarWindow() const {
    return m_statusBarWindow;
}

id SpringBoard::accessibilityTopDisplay() const {
    return SBWorkspace::shared().frontApplication();
}

BOOL SpringBoard::launchApplicationWithIdentifierSuspended(const std::string& identifier, BOOL suspended) {
    Ref<SBApplication> app =
        SBApplicationController::sharedInstance()->applicationWithBundleIdentifier(identifier);
    // An unknown identifier ends here, before a process is started or the front app changes.
    if (!app)
        return NO;
    if (suspended)
        app->launchProcess();
    else
        SBWorkspace::shared().activate(app.get());
    return YES;
}

void SpringBoard::setStatusBarWindow(Ref<UIStatusBarWindow> window) {
    m_statusBarWindow = std::move(window);
    // A style set while there was no window is held by the application, so a new window takes it
    // over here.
    if (m_statusBarWindow)
        m_statusBarWindow->statusBar()->setStyle(statusBarStyle());
}

void SpringBoard::setStatusBarStyle(NSInteger style) {
    UIApplication::setStatusBarStyle(style);
    if (m_statusBarWindow)
        m_statusBarWindow->statusBar()->setStyle(style);
}

// The second argument is not read: the window hides or shows at once either way.
void SpringBoard::setStatusBarHiddenAnimated(BOOL hidden, BOOL) {
    setStatusBarHidden(hidden);
    if (m_statusBarWindow)
        m_statusBarWindow->setHidden(hidden);
}

void SpringBoard::setInterfaceOrientation(NSInteger orientation) {
    // A device orientation can also be 5 or 6, face up or face down. Those leave the interface as
    // it was.
    if (orientation < 1 || orientation > 4)
        return;
    setStatusBarOrientation(orientation);
    if (m_statusBarWindow)
        m_statusBarWindow->setOrientation(orientation);
    // The window serves just as a test that the home screen exists; the controller does the
    // turning.
    if (Ref<UIWindow> home = SBIconController::sharedInstance()->homeScreenWindow())
        SBIconController::sharedInstance()->setInterfaceOrientation(orientation);
    // Last, because the screens orient themselves to the interface orientation stored above.
    screens::refresh();
}
