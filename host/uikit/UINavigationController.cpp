/*
 * Keeps a stack of view controllers whose last element is on top, and shows that one's view under
 * a navigation bar. Pushing and popping change the stack first, then swap the views through show,
 * with the appearance messages sent around the swap. Before the view is loaded they change only
 * the stack and the parent links; loadView later shows whatever is on top. The controller's own
 * appearance callbacks are passed on to the top controller alone.
 */
#include "host/uikit/UINavigationController.h"

#include "host/uikit/UIScreen.h"

UINavigationController* UINavigationController::initWithRootViewController(Ref<UIViewController> root) {
    if (root) {
        root->setParentViewController(this);
        m_controllers.push_back(root);
    }
    return this;
}

Ref<UIViewController> UINavigationController::topViewController() const {
    return m_controllers.empty() ? nullptr : m_controllers.back();
}

// Looks one level deep: what the top controller presents, or else the top controller itself. An
// empty stack gives null.
Ref<UIViewController> UINavigationController::visibleViewController() const {
    Ref<UIViewController> top = topViewController();
    Ref<UIViewController> presented = top ? top->presentedViewController() : nullptr;
    return presented ? presented : top;
}

Ref<UINavigationBar> UINavigationController::navigationBar() {
    // loadView creates the bar, so the view is loaded first; otherwise m_bar could still be null
    // here.
    view();
    return m_bar;
}

// The top controller's view fills the whole view and the bar lies over its top, as on iOS 7.
void UINavigationController::loadView() {
    CGRect screen = UIScreen::mainScreen()->bounds();
    Ref<UIView> container = alloc<UIView>()->initWithFrame(screen);
    // The bar covers y from 20 to 64 of the container.
    m_bar = alloc<UINavigationBar>()->initWithFrame(
        CGRectMake(0, 20, screen.size.width, UINavigationBar::height));
    m_bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_bar->setBackgroundColor(UIColor::colorWithWhiteAlpha(0.97, 1));
    m_bar->setNavigationController(this);
    container->addSubview(m_bar);
    // The bar and the container must both be in place before show, which calls view() and inserts
    // the content below m_bar.
    setView(container);
    if (Ref<UIViewController> top = topViewController())
        show(top);
}

// Makes the given controller's view the only page in the container and points the bar at its item.
// It expects the controller to be on top of the stack already, since the back title is taken from
// the entry just below the top.
void UINavigationController::show(const Ref<UIViewController>& controller) {
    Ref<UIView> container = view();
    for (const Ref<UIViewController>& other : m_controllers)
        if (other != controller && other->isViewLoaded())
            other->viewIfLoaded()->removeFromSuperview();
    Ref<UIView> content = controller->view();
    content->setFrame(container->bounds());
    content->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    container->insertSubviewBelowSubview(content, m_bar);
    // With [A, B] the index is 0, so B's back button is titled after A; a lone root has no
    // previous item and so gets no back button.
    Ref<UIViewController> previous =
        m_controllers.size() > 1 ? m_controllers[m_controllers.size() - 2] : nullptr;
    m_bar->showItem(controller->navigationItem(), previous ? previous->navigationItem() : nullptr);
}

void UINavigationController::pushViewControllerAnimated(Ref<UIViewController> controller, BOOL animated) {
    if (!controller)
        return;
    // Taken before the push, while the covered controller is still on top.
    Ref<UIViewController> previous = topViewController();
    controller->setParentViewController(this);
    m_controllers.push_back(controller);
    if (!isViewLoaded())
        return;
    // Both "will" messages go out before the views change and both "did" messages after. The
    // animated flag only travels with these messages; show swaps the views at once.
    if (previous)
        previous->sendAppearance("viewWillDisappear:", animated);
    controller->sendAppearance("viewWillAppear:", animated);
    show(controller);
    if (previous)
        previous->sendAppearance("viewDidDisappear:", animated);
    controller->sendAppearance("viewDidAppear:", animated);
}

Ref<UIViewController> UINavigationController::popViewControllerAnimated(BOOL animated) {
    // The root is never popped: with fewer than two controllers the call changes nothing and
    // returns null. Past this point the new top therefore exists.
    if (m_controllers.size() < 2)
        return nullptr;
    // This reference keeps the controller alive once it has left the stack, through the messages
    // below and back to the caller.
    Ref<UIViewController> popped = m_controllers.back();
    m_controllers.pop_back();
    Ref<UIViewController> top = topViewController();
    if (isViewLoaded()) {
        popped->sendAppearance("viewWillDisappear:", animated);
        top->sendAppearance("viewWillAppear:", animated);
        // show removes only views of controllers still on the stack, so the popped one's view must
        // be taken out here.
        if (popped->isViewLoaded())
            popped->viewIfLoaded()->removeFromSuperview();
        show(top);
        popped->sendAppearance("viewDidDisappear:", animated);
        top->sendAppearance("viewDidAppear:", animated);
    }
    // The parent link is cut last, so the popped controller still has its parent while it handles
    // the disappearance messages.
    popped->setParentViewController(nullptr);
    return popped;
}

// This and the three methods below keep the top controller in step when the whole navigation
// controller appears or disappears. Covered controllers hear nothing, having had their messages at
// the push.
void UINavigationController::viewWillAppear(BOOL animated) {
    if (Ref<UIViewController> top = topViewController())
        top->sendAppearance("viewWillAppear:", animated);
}

void UINavigationController::viewDidAppear(BOOL animated) {
    if (Ref<UIViewController> top = topViewController())
        top->sendAppearance("viewDidAppear:", animated);
}

void UINavigationController::viewWillDisappear(BOOL animated) {
    if (Ref<UIViewController> top = topViewController())
        top->sendAppearance("viewWillDisappear:", animated);
}

void UINavigationController::viewDidDisappear(BOOL animated) {
    if (Ref<UIViewController> top = topViewController())
        top->sendAppearance("viewDidDisappear:", animated);
}

TRIVELA_CLASS(UINavigationController, [](ClassBuilder<UINavigationController>& cls) {
    cls.method<&UINavigationController::initWithRootViewController>("initWithRootViewController:");
    cls.method<&UINavigationController::viewControllers>("viewControllers");
    cls.method<&UINavigationController::topViewController>("topViewController");
    cls.method<&UINavigationController::visibleViewController>("visibleViewController");
    cls.method<&UINavigationController::pushViewControllerAnimated>("pushViewController:animated:");
    cls.method<&UINavigationController::popViewControllerAnimated>("popViewControllerAnimated:");
    cls.method<&UINavigationController::navigationBar>("navigationBar");
});
