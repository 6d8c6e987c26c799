/*
 * Builds the Settings interface from two windows, one holding the navigation controller and one
 * above it for the status bar, and takes both down again. The constructor wires them from the
 * inside out: first page, navigation controller, then window. A rotation resizes the main window
 * and every sheet presented in it, then passes the orientation to the status bar, the keyboard and
 * the top page.
 */
#include "host/settingsapp/SettingsApp.h"

#include "host/uikit/UIApplication.h"
#include "host/uikit/UIInterfaceOrientation.h"
#include "host/uikit/UIKeyboard.h"
#include "host/uikit/UIScreen.h"
#include "host/uikit/statusbar/UIStatusBar.h"

SettingsApp::SettingsApp(PrefsListController::BundleLoader loader) {
    const CGRect screen = UIScreen::mainScreen()->bounds();
    m_firstPage = alloc<PrefsListController>();
    m_firstPage->setBundleLoader(std::move(loader));
    m_firstPage->setTitle("Settings");
    m_navigation = alloc<UINavigationController>()->initWithRootViewController(m_firstPage);
    m_window = alloc<UIWindow>()->initWithFrame(screen);
    m_window->setBackgroundColor(UIColor::whiteColor());
    m_window->setRootViewController(m_navigation);
    m_window->makeKeyAndVisible();
    // The first page is not pushed, so its appearance messages are sent by hand, once the window
    // is visible.
    m_navigation->sendAppearance("viewWillAppear:", NO);
    m_navigation->sendAppearance("viewDidAppear:", NO);
    m_statusBar = alloc<UIStatusBarWindow>()->initWithFrame(
        CGRectMake(0, 0, screen.size.width, UIStatusBarWindow::barHeight));
    m_statusBar->setWindowLevel(UIWindowLevelStatusBar);
    m_statusBar->statusBar()->setStyle(UIStatusBarStyleDefault);
    m_statusBar->statusBar()->setStockItems({"WiFi", "Time", "Battery"});
    m_statusBar->setHidden(NO);
}

SettingsApp::~SettingsApp() {
    UIKeyboard::hide();
    m_statusBar->setHidden(YES);
    m_window->setHidden(YES);
    // Lets go of the controllers through the window, which a holder of window() may keep alive
    // longer than the app.
    m_window->setRootViewController(nullptr);
}

namespace {

// The controller presented over this one or over the page on top of its navigation stack.
Ref<UIViewController> presentedOver(const Ref<UIViewController>& controller) {
    // A sheet presented by the controller itself comes before one presented by the page on its
    // stack.
    if (Ref<UIViewController> presented = controller->presentedViewController())
        return presented;
    Ref<UINavigationController> navigation = cast<UINavigationController>(controller);
    Ref<UIViewController> top = navigation ? navigation->topViewController() : nullptr;
    return top ? top->presentedViewController() : nullptr;
}

} // namespace

void SettingsApp::rotate(NSInteger orientation) {
    // From the upright screen: from iOS 8 the bounds follow the orientation being left.
    const CGRect screen = UIScreen::mainScreen()->portraitBounds();
    const bool landscape = UIInterfaceOrientationIsLandscape(orientation);
    // An upright screen of 320 by 568 gives 568 by 320 in landscape and stays as it is in
    // portrait.
    const CGSize size = landscape ? CGSizeMake(screen.size.height, screen.size.width) : screen.size;
    // A controller in front that does not rotate keeps the whole interface as it is.
    Ref<UIViewController> top = m_navigation->topViewController();
    Ref<UIViewController> visible = m_navigation->visibleViewController();
    // This test comes before any change, so a refusal leaves window, status bar and keyboard in
    // step.
    if (visible && !visible->shouldAutorotate())
        return;
    UIApplication::sharedApplication()->setStatusBarOrientation(orientation);
    m_window->setTransform(CGAffineTransformMakeRotation(rotationAngleForInterfaceOrientation(orientation)));
    m_window->setBounds(CGRectMake(0, 0, size.width, size.height));
    // The centre stays that of the upright screen, because the transform turns the window about
    // it: bounds of 568 by 320 centred on (160, 284) and turned a quarter cover exactly 320 by
    // 568.
    m_window->setCenter(CGPointMake(CGRectGetMidX(screen), CGRectGetMidY(screen)));
    // Presented sheets cover the whole window, whichever way it turned.
    for (Ref<UIViewController> shown = m_navigation; shown; shown = presentedOver(shown))
        shown->view()->setFrame(CGRectMake(0, 0, size.width, size.height));
    m_statusBar->setOrientation(orientation);
    UIKeyboard::followInterfaceOrientation();
    // The page hears of the turn when the frames already have their new size. The argument types
    // must be exactly those of the implementation, NSInteger and NSTimeInterval, or the send ends
    // the process.
    send<void>(top, "willAnimateRotationToInterfaceOrientation:duration:", orientation, NSTimeInterval(0.4));
}
