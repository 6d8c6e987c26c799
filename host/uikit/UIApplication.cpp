/*
 * Gives the process one application object and lets it answer for windows, actions and URLs. The
 * object sits in a single slot that boot can fill and that otherwise fills itself on first
 * request. Questions about windows go straight to UIWindow, so no window state is kept here. The
 * URL methods share one test against the installed schemes, which have to be set before an app's
 * own scheme is recognised.
 */
#include "host/uikit/UIApplication.h"

#include "host/runtime/NeverDestroyed.h"
#include "host/uikit/UIWindow.h"

namespace {

// The slot is a function-local static, built on the first call, so it can be used during static
// initialisation. It is returned by reference so that callers can fill or replace it.
Ref<UIApplication>& shared() {
    static NeverDestroyed<Ref<UIApplication>> application;
    return application;
}

} // namespace

Ref<UIApplication> UIApplication::sharedApplication() {
    if (!shared())
        shared() = alloc<UIApplication>();
    return shared();
}

// Call this before anything asks for the shared application: a caller that came earlier already
// holds the plain one and keeps it.
void UIApplication::setSharedApplication(Ref<UIApplication> application) {
    shared() = std::move(application);
}

Ref<UIWindow> UIApplication::keyWindow() const {
    return UIWindow::keyWindow();
}

std::vector<Ref<UIWindow>> UIApplication::windows() const {
    return UIWindow::windowsByLevel();
}

// The event is dropped here, and YES means only that the action was sent, whatever the target did
// with it.
BOOL UIApplication::sendActionToFromForEvent(SEL action, const id& target, const id& sender, Ref<UIEvent>) {
    if (!target || !action)
        return NO;
    sendAction(target, action, sender);
    return YES;
}

// For "tel:5" the colon is at 3, so "tel" is looked up, with case mattering. A string with no
// colon, or with nothing before it, is never claimed.
bool UIApplication::claimsScheme(const std::string& url) const {
    const std::size_t colon = url.find(':');
    return colon != std::string::npos && colon > 0 && m_urlSchemes.count(url.substr(0, colon));
}

BOOL UIApplication::canOpenURL(const std::string& url) {
    m_probedURLs.push_back(url);
    return claimsScheme(url);
}

// The web's schemes are always claimed: the device has its browser.
BOOL UIApplication::openURL(const std::string& url) {
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web && !claimsScheme(url))
        return NO;
    // Only an accepted URL gets this far, whereas canOpenURL records its URL before testing it.
    m_openedURLs.push_back(url);
    return YES;
}

TRIVELA_CLASS(UIApplication, [](ClassBuilder<UIApplication>& cls) {
    cls.method<&UIApplication::canOpenURL>("canOpenURL:");
    cls.method<&UIApplication::openURL>("openURL:");
    cls.classMethod<&UIApplication::sharedApplication>("sharedApplication");
    cls.method<&UIApplication::keyWindow>("keyWindow");
    cls.method<&UIApplication::windows>("windows");
    cls.method<&UIApplication::isStatusBarHidden>("isStatusBarHidden");
    cls.method<&UIApplication::setStatusBarHidden>("setStatusBarHidden:");
    cls.method<&UIApplication::statusBarOrientation>("statusBarOrientation");
    cls.method<&UIApplication::statusBarStyle>("statusBarStyle");
    cls.method<&UIApplication::setStatusBarStyle>("setStatusBarStyle:");
    cls.method<&UIApplication::sendActionToFromForEvent>("sendAction:to:from:forEvent:");
});
