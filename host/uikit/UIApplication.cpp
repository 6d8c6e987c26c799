#include "host/uikit/UIApplication.h"

#include "host/uikit/UIWindow.h"

namespace {

Ref<UIApplication>& shared() {
    static Ref<UIApplication>& application = *new Ref<UIApplication>(); // never destroyed
    return application;
}

} // namespace

Ref<UIApplication> UIApplication::sharedApplication() {
    if (!shared())
        shared() = alloc<UIApplication>();
    return shared();
}

void UIApplication::setSharedApplication(Ref<UIApplication> application) {
    shared() = std::move(application);
}

Ref<UIWindow> UIApplication::keyWindow() const {
    return UIWindow::keyWindow();
}

std::vector<Ref<UIWindow>> UIApplication::windows() const {
    return UIWindow::windowsByLevel();
}

void UIApplication::endIgnoringInteractionEvents() {
    if (m_ignoring > 0)
        --m_ignoring;
}

BOOL UIApplication::sendActionToFromForEvent(SEL action, const id& target, const id& sender, Ref<UIEvent>) {
    if (!target || !action)
        return NO;
    sendAction(target, action, sender);
    return YES;
}

TRIVELA_CLASS(UIApplication, [](ClassBuilder<UIApplication>& cls) {
    cls.classMethod<&UIApplication::sharedApplication>("sharedApplication");
    cls.method<&UIApplication::keyWindow>("keyWindow");
    cls.method<&UIApplication::windows>("windows");
    cls.method<&UIApplication::isStatusBarHidden>("isStatusBarHidden");
    cls.method<&UIApplication::setStatusBarHidden>("setStatusBarHidden:");
    cls.method<&UIApplication::statusBarOrientation>("statusBarOrientation");
    cls.method<&UIApplication::beginIgnoringInteractionEvents>("beginIgnoringInteractionEvents");
    cls.method<&UIApplication::endIgnoringInteractionEvents>("endIgnoringInteractionEvents");
    cls.method<&UIApplication::isIgnoringInteractionEvents>("isIgnoringInteractionEvents");
    cls.method<&UIApplication::sendActionToFromForEvent>("sendAction:to:from:forEvent:");
});
