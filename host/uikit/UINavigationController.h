/*
 * Declares the navigation controller, which combines a stack of view controllers with one
 * navigation bar. The stack can be changed at any time, while the bar exists only once the view
 * has been loaded.
 */
#pragma once

#include "host/uikit/UINavigationBar.h"
#include "host/uikit/UIViewController.h"

#include <vector>

// A stack of view controllers: the top one's view fills the controller's view, under the bar.
class UINavigationController : public UIViewController {
    TRIVELA_OBJECT(UINavigationController, UIViewController)
public:
    UINavigationController* initWithRootViewController(Ref<UIViewController> root);

    const std::vector<Ref<UIViewController>>& viewControllers() const { return m_controllers; }
    Ref<UIViewController> topViewController() const;
    Ref<UIViewController> visibleViewController() const;
    void pushViewControllerAnimated(Ref<UIViewController> controller, BOOL animated);
    Ref<UIViewController> popViewControllerAnimated(BOOL animated);
    Ref<UINavigationBar> navigationBar();

    void loadView() override;
    void viewWillAppear(BOOL animated) override;
    void viewDidAppear(BOOL animated) override;
    void viewWillDisappear(BOOL animated) override;
    void viewDidDisappear(BOOL animated) override;

private:
    // Needs the controller to be on top of m_controllers already.
    void show(const Ref<UIViewController>& controller);

    // Root first, top last; these are owning references.
    std::vector<Ref<UIViewController>> m_controllers;
    // Null until loadView has run, so outside callers get it through navigationBar(), which loads
    // the view.
    Ref<UINavigationBar> m_bar;
};
