#include "host/uikit/UIViewController.h"

#include "host/uikit/UIScreen.h"

Ref<UIView> UIViewController::view() {
    if (m_view)
        return m_view;
    send<void>(id(this), "loadView");
    if (!m_view)
        setView(alloc<UIView>()->initWithFrame(UIScreen::mainScreen()->bounds()));
    send<void>(id(this), "viewDidLoad");
    return m_view;
}

void UIViewController::setView(Ref<UIView> view) {
    if (m_view)
        m_view->setViewController(nullptr);
    m_view = std::move(view);
    if (m_view)
        m_view->setViewController(this);
}

void UIViewController::loadView() {
    setView(alloc<UIView>()->initWithFrame(UIScreen::mainScreen()->bounds()));
}

Ref<UIResponder> UIViewController::nextResponder() const {
    return m_view ? m_view->superview() : nullptr;
}

TRIVELA_CLASS(UIViewController, [](ClassBuilder<UIViewController>& cls) {
    cls.method<&UIViewController::init>("init");
    cls.method<&UIViewController::view>("view");
    cls.method<&UIViewController::isViewLoaded>("isViewLoaded");
    cls.method<&UIViewController::setView>("setView:");
    cls.method<&UIViewController::loadView>("loadView");
    cls.method<&UIViewController::viewDidLoad>("viewDidLoad");
    cls.method<&UIViewController::viewWillAppear>("viewWillAppear:");
    cls.method<&UIViewController::viewDidAppear>("viewDidAppear:");
    cls.method<&UIViewController::viewWillDisappear>("viewWillDisappear:");
    cls.method<&UIViewController::viewDidDisappear>("viewDidDisappear:");
    cls.method<&UIViewController::title>("title");
    cls.method<&UIViewController::setTitle>("setTitle:");
});
