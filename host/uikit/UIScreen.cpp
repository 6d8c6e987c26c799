/*
 * Holds the one main screen, created on first use, and answers its size. The stored rectangle
 * stays upright; bounds() works out the turn on each call, so a rotation needs no update here.
 */
#include "host/uikit/UIScreen.h"

#include "host/uikit/UIApplication.h"
#include "host/uikit/UIDevice.h"
#include "host/uikit/UIInterfaceOrientation.h"

#include <cstdlib>

Ref<UIScreen> UIScreen::mainScreen() {
    static Ref<UIScreen> screen = alloc<UIScreen>();
    return screen;
}

void UIScreen::setUpMainScreen(CGSize size, CGFloat scale) {
    Ref<UIScreen> screen = mainScreen();
    screen->m_bounds = CGRectMake(0, 0, size.width, size.height);
    screen->m_scale = scale > 0 ? scale : 1;
}

CGRect UIScreen::bounds() const {
    Ref<UIApplication> application = UIApplication::sharedApplication();
    // Before there is an application the screen counts as upright.
    NSInteger orientation = application ? application->statusBarOrientation() : 1;
    // Reads just the leading number: "7.1.2" gives 7.1.
    double version = std::strtod(UIDevice::currentDevice()->systemVersion().c_str(), nullptr);
    if (!UIInterfaceOrientationIsLandscape(orientation) || version < 8.0)
        return m_bounds;
    // 768 by 1024 becomes 1024 by 768.
    return CGRectMake(0, 0, m_bounds.size.height, m_bounds.size.width);
}

TRIVELA_CLASS(UIScreen, [](ClassBuilder<UIScreen>& cls) {
    cls.classMethod<&UIScreen::mainScreen>("mainScreen");
    cls.method<&UIScreen::bounds>("bounds");
    cls.method<&UIScreen::scale>("scale");
});
