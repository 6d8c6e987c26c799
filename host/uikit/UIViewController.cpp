/*
 * Loads a controller's view on first use, and presents another controller by sliding its view up
 * over the window, or dismisses it by sliding it down. Loading and appearance steps are sent as
 * runtime messages, not called directly, so implementations installed under those selectors take
 * part. Presenter and presented controller are linked through m_presented and m_presenting; both
 * links are set before the presented view loads and cleared before it slides away.
 */
#include "host/uikit/UIViewController.h"

#include "host/uikit/UINavigationController.h"
#include "host/uikit/UIScreen.h"
#include "host/uikit/UIWindow.h"

// viewDidLoad is sent after m_view is set, so it may call view() freely. A loadView must set the
// view before asking for it, or view() would send loadView again. If loadView sets none, a plain
// view of the screen's size is used.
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
    // The old view is unlinked first, so setting the same view again still leaves it linked. After
    // a null view, the next view() loads afresh and sends viewDidLoad again.
    if (m_view)
        m_view->setViewController(nullptr);
    m_view = std::move(view);
    if (m_view)
        m_view->setViewController(this);
}

void UIViewController::loadView() {
    setView(alloc<UIView>()->initWithFrame(UIScreen::mainScreen()->bounds()));
}

void UIViewController::setTitle(const std::string& title) {
    m_title = title;
    navigationItem()->setTitle(title);
}

// Made on first use with the title of that moment; later changes arrive through setTitle, which
// updates both copies.
Ref<UINavigationItem> UIViewController::navigationItem() {
    if (!m_navigationItem) {
        m_navigationItem = alloc<UINavigationItem>();
        m_navigationItem->setTitle(m_title);
    }
    return m_navigationItem;
}

Ref<UINavigationController> UIViewController::navigationController() const {
    // Starts at the parent, so a navigation controller doesn't find itself; the nearest one up the
    // chain wins.
    for (Ref<UIViewController> c = parentViewController(); c; c = c->parentViewController())
        if (Ref<UINavigationController> navigation = cast<UINavigationController>(c))
            return navigation;
    return nullptr;
}

void UIViewController::sendAppearance(SEL selector, BOOL animated) {
    send<void>(id(this), selector, animated);
}

// The presented view covers the window of the presenting one, or the key window.
void UIViewController::presentViewControllerAnimatedCompletion(Ref<UIViewController> controller,
                                                               BOOL animated,
                                                               std::function<void()> completion) {
    // A controller presents one other at a time. When refused here, or for want of a window below,
    // nothing changes and the completion isn't called.
    if (!controller || m_presented || controller.get() == this)
        return;
    // Reads m_view instead of calling view(), so that presenting doesn't load the presenter's own
    // view.
    Ref<UIWindow> window = m_view ? m_view->window() : nullptr;
    if (!window)
        window = UIWindow::keyWindow();
    if (!window)
        return;
    // Linked before view() is called, so that code run by loadView or viewDidLoad already finds
    // the presenter.
    m_presented = controller;
    controller->m_presenting = this;
    Ref<UIView> presentedView = controller->view();
    CGRect frame = window->bounds();
    controller->sendAppearance("viewWillAppear:", animated);
    // The starting position: in a window 480 high with its origin at 0, the view begins at y = 480
    // and the block below moves it to 0.
    presentedView->setFrame(animated ? CGRectOffset(frame, 0, frame.size.height) : frame);
    window->addSubview(presentedView);
    // Captures by value because it can run after this function has returned; the animation block
    // itself may use references to locals.
    auto appeared = [controller, animated, completion](BOOL) {
        controller->sendAppearance("viewDidAppear:", animated);
        if (completion)
            completion();
    };
    UIView::animateWithDurationAnimationsCompletion(
        animated ? presentationDuration : 0, [&] { presentedView->setFrame(frame); }, appeared);
}

void UIViewController::presentModalViewControllerAnimated(Ref<UIViewController> controller, BOOL animated) {
    presentViewControllerAnimatedCompletion(std::move(controller), animated, nullptr);
}

void UIViewController::dismissViewControllerAnimatedCompletion(BOOL animated,
                                                               std::function<void()> completion) {
    // A controller that presents nothing passes the request to its presenter, so the presented
    // controller can dismiss itself. With no presenter either, the call ends without running the
    // completion.
    if (!m_presented) {
        if (Ref<UIViewController> presenting = presentingViewController())
            presenting->dismissViewControllerAnimatedCompletion(animated, std::move(completion));
        return;
    }
    // The links are cleared before the slide begins, so a second dismissal during it doesn't find
    // this controller again, and a new one can be presented at once.
    Ref<UIViewController> presented = std::move(m_presented);
    m_presented = nullptr;
    presented->m_presenting = nullptr;
    Ref<UIView> presentedView = presented->view();
    presented->sendAppearance("viewWillDisappear:", animated);
    CGRect frame = presentedView->frame();
    // Holds the controller and its view until the slide is over, now that m_presented no longer
    // does. The view leaves the hierarchy before viewDidDisappear: is sent.
    auto gone = [presented, presentedView, animated, completion](BOOL) {
        presentedView->removeFromSuperview();
        presented->sendAppearance("viewDidDisappear:", animated);
        if (completion)
            completion();
    };
    UIView::animateWithDurationAnimationsCompletion(
        animated ? presentationDuration : 0,
        [&] { presentedView->setFrame(CGRectOffset(frame, 0, frame.size.height)); }, gone);
}

// Yields null while no view is loaded, and doesn't load one.
Ref<UIResponder> UIViewController::nextResponder() const {
    return m_view ? m_view->superview() : nullptr;
}

// The names must match the strings sent by view() and sendAppearance above, with one colon for
// each argument.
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
    cls.method<&UIViewController::shouldAutorotate>("shouldAutorotate");
    cls.method<&UIViewController::willAnimateRotationToInterfaceOrientationDuration>(
        "willAnimateRotationToInterfaceOrientation:duration:");
    cls.method<&UIViewController::title>("title");
    cls.method<&UIViewController::setTitle>("setTitle:");
    cls.method<&UIViewController::navigationItem>("navigationItem");
    cls.method<&UIViewController::navigationController>("navigationController");
    cls.method<&UIViewController::parentViewController>("parentViewController");
    cls.method<&UIViewController::presentedViewController>("presentedViewController");
    cls.method<&UIViewController::presentingViewController>("presentingViewController");
    cls.method<&UIViewController::presentViewControllerAnimatedCompletion>(
        "presentViewController:animated:completion:");
    cls.method<&UIViewController::presentModalViewControllerAnimated>("presentModalViewController:animated:");
    cls.method<&UIViewController::dismissViewControllerAnimatedCompletion>(
        "dismissViewControllerAnimated:completion:");
});
