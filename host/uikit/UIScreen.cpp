#include "host/uikit/UIScreen.h"

Ref<UIScreen> UIScreen::mainScreen() {
    static Ref<UIScreen> screen = alloc<UIScreen>();
    return screen;
}

void UIScreen::setUpMainScreen(CGSize size, CGFloat scale) {
    Ref<UIScreen> screen = mainScreen();
    screen->m_bounds = CGRectMake(0, 0, size.width, size.height);
    screen->m_scale = scale > 0 ? scale : 1;
}

CGRect UIScreen::applicationFrame() const {
    constexpr CGFloat statusBarHeight = 20;
    return CGRectMake(0, statusBarHeight, m_bounds.size.width, m_bounds.size.height - statusBarHeight);
}

TRIVELA_CLASS(UIScreen, [](ClassBuilder<UIScreen>& cls) {
    cls.classMethod<&UIScreen::mainScreen>("mainScreen");
    cls.method<&UIScreen::bounds>("bounds");
    cls.method<&UIScreen::scale>("scale");
    cls.method<&UIScreen::applicationFrame>("applicationFrame");
});
