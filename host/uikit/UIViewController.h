#pragma once

#include "host/uikit/UINavigationItem.h"
#include "host/uikit/UIView.h"

#include <functional>
#include <string>

class UINavigationController;

// A controller of one view, made on first use by loadView. Presenting another controller lays its view
// over the whole window (sliding up from the bottom when animated); dismissing takes it away again.
// Appearance messages go through the runtime, so that subclasses and hooks see them.
class UIViewController : public UIResponder {
    TRIVELA_OBJECT(UIViewController, UIResponder)
public:
    // How long a presentation or a dismissal slides.
    static constexpr NSTimeInterval presentationDuration = 0.3;

    UIViewController* init() { return this; }

    Ref<UIView> view();
    Ref<UIView> viewIfLoaded() const { return m_view; }
    BOOL isViewLoaded() const { return bool(m_view); }
    void setView(Ref<UIView> view);
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(BOOL) {}
    virtual void viewDidAppear(BOOL) {}
    virtual void viewWillDisappear(BOOL) {}
    virtual void viewDidDisappear(BOOL) {}
    virtual BOOL shouldAutorotate() const { return YES; }
    virtual void willAnimateRotationToInterfaceOrientationDuration(NSInteger, NSTimeInterval) {}

    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title);
    Ref<UINavigationItem> navigationItem();
    Ref<UINavigationController> navigationController() const;
    Ref<UIViewController> parentViewController() const { return m_parent.lock(); }
    void setParentViewController(UIViewController* parent) { m_parent = parent; }

    Ref<UIViewController> presentedViewController() const { return m_presented; }
    Ref<UIViewController> presentingViewController() const { return m_presenting.lock(); }
    void presentViewControllerAnimatedCompletion(Ref<UIViewController> controller, BOOL animated,
                                                 std::function<void()> completion);
    void presentModalViewControllerAnimated(Ref<UIViewController> controller, BOOL animated);
    // Sent to the presenting controller or to the presented one: either way the presented one goes.
    void dismissViewControllerAnimatedCompletion(BOOL animated, std::function<void()> completion);

    Ref<UIResponder> nextResponder() const override;

    // Appearance messages, sent through the runtime.
    void sendAppearance(SEL selector, BOOL animated);

private:
    Ref<UIView> m_view;
    std::string m_title;
    Ref<UINavigationItem> m_navigationItem;
    Weak<UIViewController> m_parent;
    Ref<UIViewController> m_presented;
    Weak<UIViewController> m_presenting;
};
