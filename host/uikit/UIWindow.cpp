/*
 * Keeps a list of live windows and derives from it the stacking order, the key window and the view
 * a touch lands on. A window joins the list in its constructor and leaves it in its destructor;
 * showing it stamps it with a rising count, which breaks ties between windows of one level.
 * Hit-testing walks the sorted list from the top down. Showing, hit-testing and the secure-context
 * question are sent as runtime messages, so a replaced method takes effect.
 */
#include "host/uikit/UIWindow.h"

#include "host/runtime/NeverDestroyed.h"
#include "host/uikit/UIApplication.h"
#include "host/uikit/UIScreen.h"
#include "host/uikit/UIViewController.h"

#include <algorithm>

namespace {

struct WindowRegistry {
    std::vector<UIWindow*> windows; // live windows; each removes itself when it goes
    Weak<UIWindow> keyWindow;
    unsigned long shownCount = 0;
    bool onlySecureContexts = false;
};

// Built on first use, so a window made during static initialisation already finds the registry.
WindowRegistry& registry() {
    static NeverDestroyed<WindowRegistry> r;
    return r;
}

} // namespace

UIWindow::UIWindow() {
    layer()->setHidden(YES);
    registry().windows.push_back(this);
}

UIWindow::~UIWindow() {
    std::erase(registry().windows, this);
}

void UIWindow::setHidden(BOOL hidden) {
    // Read before the base call changes it: only a step from hidden to shown goes further, so
    // showing a visible window again keeps its place in the stack.
    BOOL wasHidden = isHidden();
    UIView::setHidden(hidden);
    if (hidden || !wasHidden)
        return;
    // Windows A and B shown in turn get 1 and 2; hiding A and showing it again gives it 3, which
    // puts it above B on the same level.
    m_shownOrder = ++registry().shownCount;
    // The answer is taken once, at the first showing. Calling setCreatesSecureContext after that
    // no longer changes contextIsSecure.
    if (!m_hasContext) {
        m_hasContext = true;
        m_contextIsSecure = send<BOOL>(id(this), "_shouldCreateContextAsSecure");
    }
}

void UIWindow::makeKeyAndVisible() {
    makeKeyWindow();
    send<void>(id(this), "setHidden:", NO);
}

void UIWindow::makeKeyWindow() {
    // Held weakly: being key does not keep a window alive, and keyWindow() gives null once it is
    // gone.
    registry().keyWindow = this;
}

Ref<UIWindow> UIWindow::keyWindow() {
    return registry().keyWindow.lock();
}

Ref<UIViewController> UIWindow::rootViewController() const {
    return m_rootViewController;
}

void UIWindow::setRootViewController(Ref<UIViewController> controller) {
    // Asks for the view only if it is loaded, since view() would make an old controller build one
    // just to have it removed.
    if (m_rootViewController)
        if (Ref<UIView> old = m_rootViewController->viewIfLoaded())
            old->removeFromSuperview();
    m_rootViewController = controller;
    if (!controller)
        return;
    Ref<UIView> view = controller->view();
    // The frame fills the window now, and the mask below keeps it filled when the window is
    // resized.
    view->setFrame(bounds());
    view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(view);
}

Ref<UIScreen> UIWindow::screen() const {
    return UIScreen::mainScreen();
}

CGPoint UIWindow::convertPointToScreen(CGPoint point) const {
    return layer()->convertPointToSuperlayer(point);
}

CGPoint UIWindow::convertPointFromScreen(CGPoint point) const {
    return layer()->convertPointFromSuperlayer(point);
}

std::vector<Ref<UIWindow>> UIWindow::allWindows() {
    return {registry().windows.begin(), registry().windows.end()};
}

std::vector<Ref<UIWindow>> UIWindow::windowsByLevel() {
    std::vector<Ref<UIWindow>> shown;
    for (UIWindow* window : registry().windows)
        if (!window->isHidden() && (window->m_contextIsSecure || !registry().onlySecureContexts))
            shown.emplace_back(window);
    // Levels 0, 1000 and 0, shown in that order, sort to first, third, second: level decides, then
    // the order of showing.
    std::stable_sort(shown.begin(), shown.end(), [](const Ref<UIWindow>& a, const Ref<UIWindow>& b) {
        if (a->m_windowLevel != b->m_windowLevel)
            return a->m_windowLevel < b->m_windowLevel;
        return a->m_shownOrder < b->m_shownOrder;
    });
    return shown;
}

void UIWindow::setOnlySecureContextsShown(bool onlySecure) {
    registry().onlySecureContexts = onlySecure;
}

Ref<UIView> UIWindow::hitTestScreenPoint(CGPoint screenPoint, Ref<UIEvent> event, Ref<UIWindow>* hitWindow) {
    std::vector<Ref<UIWindow>> windows = windowsByLevel();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        Ref<UIWindow> window = *it;
        // Converted afresh for each window, because each has its own frame and transform.
        CGPoint point = window->convertPointFromScreen(screenPoint);
        Ref<UIView> hit = send<Ref<UIView>>(id(window), "hitTest:withEvent:", point, event);
        // A window that returns no view lets the touch fall through to the next one down. If none
        // takes it, hitWindow is left as the caller set it.
        if (!hit)
            continue;
        if (hitWindow)
            *hitWindow = window;
        return hit;
    }
    return nullptr;
}

Ref<UIResponder> UIWindow::nextResponder() const {
    return UIApplication::sharedApplication();
}

namespace {

BOOL shouldCreateContextAsSecure(UIWindow* window) {
    return window->shouldCreateContextAsSecure();
}

} // namespace

TRIVELA_CLASS(UIWindow, [](ClassBuilder<UIWindow>& cls) {
    cls.method<&UIWindow::windowLevel>("windowLevel");
    cls.method<&UIWindow::setWindowLevel>("setWindowLevel:");
    cls.method<&UIWindow::setHidden>("setHidden:");
    cls.method<&UIWindow::makeKeyAndVisible>("makeKeyAndVisible");
    cls.method<&UIWindow::makeKeyWindow>("makeKeyWindow");
    cls.method<&UIWindow::rootViewController>("rootViewController");
    cls.method<&UIWindow::setRootViewController>("setRootViewController:");
    cls.method<&UIWindow::screen>("screen");
    cls.method<&shouldCreateContextAsSecure>("_shouldCreateContextAsSecure");
});
